#pragma once
// The translation service: a table of terms, each with its text in every language the table lists, and the
// language chosen now. Installed, it is the translator of every UI text that carries a term (see Text).
// A term the table does not know, or one without a text in the chosen language, leaves the text as it was.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class Scene;

struct Language {
    std::string code;  ///< "en", "de", ...: the first part of a locale name
    std::string name;  ///< as the language calls itself, for the language buttons
};

class Translations {
public:
    Translations() = default;
    /// Uninstalls itself when it is the installed translator.
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    /// Reads a table: {"languages": [{"code": "en", "name": "English"}, ...], "terms": {"TERM": {"en": "...",
    /// ...}, ...}}. False, with `error`, when the text is not such a table; the old table stays then. The
    /// chosen language becomes the table's first one unless the table has the one chosen before.
    bool Load(std::string_view json, std::string* error = nullptr);

    const std::vector<Language>& languages() const { return languages_; }
    /// The position of `code` in languages(), or -1.
    int IndexOf(std::string_view code) const;
    /// The chosen language's code; empty before a table is loaded.
    const std::string& language() const { return language_; }
    /// Chooses a language of the table; false (nothing changes) for a code it does not list.
    bool SetLanguage(std::string_view code);
    /// The language of the table that a locale name ("de_DE.UTF-8", "de-AT", "DE") asks for; empty when the
    /// table has none of that language.
    std::string MatchLocale(std::string_view locale) const;

    /// The text of `term` in the chosen language; nothing for an unknown term or a missing text.
    std::optional<std::string> Translate(std::string_view term) const;
    /// The text of `term` in `code`; nothing when the table has none.
    std::optional<std::string> Text(std::string_view term, std::string_view code) const;
    /// Every term of the table, sorted.
    std::vector<std::string> Terms() const;

    /// Makes this the translator of every UI text, and the current service.
    void Install();
    static Translations* Current();
    /// Looks every text of `scene` up again, shown or hidden, after a change of language.
    static void Retranslate(Scene& scene);

private:
    std::vector<Language> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
    std::string language_;
};

}  // namespace bh
