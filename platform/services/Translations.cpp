/*
 * Loads a table of terms from JSON and looks them up in the chosen language. Load builds the new
 * table apart and puts it in place only once all of it is accepted. Language codes are lowercased
 * both when stored and when looked up, so their case does not matter. Neither Load nor SetLanguage
 * touches the texts of a scene; Retranslate is a separate step after them.
 */
#include "platform/services/Translations.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace bh {
namespace {
Translations*& CurrentSlot() {
    static Translations* current = nullptr;
    return current;
}

std::string Lower(std::string_view s) {
    std::string out;
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}
}  // namespace

Translations::~Translations() {
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
        // The translator holds a pointer to this object, so it has to go first. A table that is no
        // longer current leaves its successor's translator alone.
        bh::Text::SetTranslator({});
    }
}

bool Translations::Load(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const nlohmann::json doc = ParseJsonDocument(text, "the translation table");
    if (!doc.is_object()) return fail("the translation table is not a JSON object");
    const auto langs = doc.find("languages");
    const auto terms = doc.find("terms");
    if (langs == doc.end() || !langs->is_array() || langs->empty())
        return fail("the translation table lists no languages");
    if (terms == doc.end() || !terms->is_object()) return fail("the translation table has no terms");
    std::vector<Language> languages;
    for (const auto& l : *langs) {
        if (!l.is_object() || !l.contains("code") || !l["code"].is_string() ||
            l["code"].get<std::string>().empty())
            return fail("a language of the translation table has no code");
        Language lang{Lower(l["code"].get<std::string>()), l.value("name", std::string())};
        if (lang.name.empty()) lang.name = lang.code;
        languages.push_back(std::move(lang));
    }
    decltype(terms_) table;
    for (const auto& [term, texts] : terms->items()) {
        if (!texts.is_object()) return fail("the term \"" + term + "\" has no texts");
        // The row is made before its texts are read, so a term without a usable text still appears
        // in Terms().
        auto& row = table[term];
        for (const auto& [code, words] : texts.items())
            if (words.is_string()) row[Lower(code)] = words.get<std::string>();
    }
    languages_ = std::move(languages);
    terms_ = std::move(table);
    // Looked up in the new list; front() exists because an empty list was refused above.
    if (IndexOf(language_) < 0) language_ = languages_.front().code;
    return true;
}

int Translations::IndexOf(std::string_view code) const {
    const std::string c = Lower(code);
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == c) return static_cast<int>(i);
    return -1;
}

bool Translations::SetLanguage(std::string_view code) {
    const int i = IndexOf(code);
    if (i < 0) return false;
    // Takes the table's own lowercase spelling, so asking for "EN" stores "en".
    language_ = languages_[static_cast<std::size_t>(i)].code;
    return true;
}

std::string Translations::MatchLocale(std::string_view locale) const {
    // "de_DE.UTF-8", "de-AT" and "de" all ask for German; "C" and "POSIX" ask for nothing in particular.
    const std::size_t end = locale.find_first_of("_-.@");
    // "de_DE.UTF-8" is cut at position 2; with no separator, end is npos and the whole name is
    // kept.
    const std::string code = Lower(locale.substr(0, end));
    return !code.empty() && IndexOf(code) >= 0 ? code : std::string();
}

std::optional<std::string> Translations::Text(std::string_view term, std::string_view code) const {
    const auto row = terms_.find(term);
    if (row == terms_.end()) return std::nullopt;
    // Only the code is lowercased; the term has to match exactly.
    const auto words = row->second.find(Lower(code));
    if (words == row->second.end()) return std::nullopt;
    return words->second;
}

std::optional<std::string> Translations::Translate(std::string_view term) const {
    return Text(term, language_);
}

std::vector<std::string> Translations::Terms() const {
    std::vector<std::string> out;
    for (const auto& [term, row] : terms_) out.push_back(term);
    return out;
}

void Translations::Install() {
    CurrentSlot() = this;
    // The language is read at each call, so SetLanguage needs no new Install.
    bh::Text::SetTranslator([this](std::string_view term) { return Translate(term); });
}

Translations* Translations::Current() { return CurrentSlot(); }

void Translations::Retranslate(Scene& scene) {
    for (bh::Text* t : scene.FindObjectsOfType<bh::Text>(/*includeInactive=*/true)) t->Retranslate();
}

}  // namespace bh
