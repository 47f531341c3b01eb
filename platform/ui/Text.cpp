#include "platform/ui/Text.h"

namespace bh {
namespace {
Text::Translator& TranslatorSlot() {
    static Text::Translator translator;
    return translator;
}
}  // namespace

void Text::SetTerm(std::string t, std::string after) {
    term = std::move(t);
    afterTerm = std::move(after);
    Retranslate();
}

void Text::Retranslate() {
    if (term.empty()) return;
    if (auto s = Translate(term)) text = std::move(*s) + afterTerm;
}

void Text::SetTranslator(Translator translator) { TranslatorSlot() = std::move(translator); }
bool Text::HasTranslator() { return static_cast<bool>(TranslatorSlot()); }

std::optional<std::string> Text::Translate(std::string_view t) {
    // A copy, so a translator that replaces itself is not destroyed while it runs.
    const Translator translator = TranslatorSlot();
    if (!translator || t.empty()) return std::nullopt;
    return translator(t);
}

}  // namespace bh
