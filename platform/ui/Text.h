#pragma once
// A line or block of UI text. With a translation term set and a translator installed, the text is the term's
// translation; a term the translator does not know leaves the text as it was. Terms are looked up again each
// time the object is shown, so a language switch reaches hidden panels when they open.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace bh {

class Text : public Component {
public:
    using Translator = std::function<std::optional<std::string>(std::string_view term)>;

    std::string text;
    Color color;
    int fontSize = 36;
    enum class Align { Left, Center, Right } alignment = Align::Center;
    std::string term;       ///< translation term; empty = none
    std::string afterTerm;  ///< written after the term's translation: a number, a price (" 3" after "Level")

    /// Sets the term and what follows its translation and, when a translator is installed and knows the
    /// term, the text.
    void SetTerm(std::string t, std::string after = {});
    /// Looks the term up again (after a language change).
    void Retranslate();

    /// Installs the process-wide translation table; an empty function removes it.
    static void SetTranslator(Translator translator);
    static bool HasTranslator();
    /// The translation of `t`, or nothing without a translator or for an unknown term.
    static std::optional<std::string> Translate(std::string_view t);

    void OnEnable() override { Retranslate(); }
};

}  // namespace bh
