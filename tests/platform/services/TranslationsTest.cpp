/*
 * Checks a translation table loaded from JSON: matching locales, choosing a language, looking up
 * terms and refusing bad input. Installing a table makes it the translator that Text objects
 * share, so a label takes its words from it in SetTerm, or in Retranslate after the language
 * changes. That link is global, so it has to end with the table.
 */
#include <gtest/gtest.h>

#include "platform/services/Translations.h"
#include "platform/ui/Text.h"

namespace bh {
namespace {

// "DE" is in capitals here but "de" in the terms, so codes must match whatever their case. "ONLY"
// has no German entry, to test the fallback.
constexpr const char* kTable = R"({
  "languages": [{"code": "en", "name": "English"}, {"code": "DE", "name": "Deutsch"}],
  "terms": {"PLAY": {"en": "PLAY", "de": "SPIELEN"}, "ONLY": {"en": "ONLY ENGLISH"}}
})";

TEST(Translations, ALocaleAsksForTheLanguageOfItsFirstPart) {
    Translations t;
    ASSERT_TRUE(t.Load(kTable));
    const struct {
        const char* locale;
        // An empty code means no language of the table fits, as for "fr_FR" or "C".
        const char* code;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"DE", "de"}, {"en_GB", "en"},
                 {"fr_FR", ""},         {"C", ""},       {"", ""},     {"de@euro", "de"}};
    for (const auto& c : cases) EXPECT_EQ(t.MatchLocale(c.locale), c.code) << c.locale;
}

TEST(Translations, TextsFollowTheChosenLanguageAndKeepTheirOwnWordsWhereTheTableHasNone) {
    Translations t;
    ASSERT_TRUE(t.Load(kTable));
    t.Install();
    EXPECT_EQ(t.language(), "en") << "the table's first language until one is chosen";
    Text label;
    label.text = "PLAY";
    label.SetTerm("PLAY");
    // A language the table lacks is refused, and the current one stays.
    EXPECT_FALSE(t.SetLanguage("fr"));
    EXPECT_EQ(t.language(), "en");
    ASSERT_TRUE(t.SetLanguage("de"));
    label.Retranslate();
    EXPECT_EQ(label.text, "SPIELEN");
    Text other;
    other.text = "ONLY ENGLISH";
    other.SetTerm("ONLY");
    EXPECT_EQ(other.text, "ONLY ENGLISH") << "no German text: the text stays";
    other.SetTerm("UNKNOWN");
    EXPECT_EQ(other.text, "ONLY ENGLISH");
}

TEST(Translations, ABadTableIsRefusedAndTheOldOneStays) {
    Translations t;
    ASSERT_TRUE(t.Load(kTable));
    // German is chosen so that the final lookup proves both table and choice survived: back on
    // English it would give "PLAY".
    ASSERT_TRUE(t.SetLanguage("de"));
    for (const char* bad : {"", "[]", R"({"languages": [], "terms": {}})", R"({"languages": [{"name": "x"}],
        "terms": {}})",
                            R"({"languages": [{"code": "en"}], "terms": {"A": "not an object"}})",
                            R"({"languages": [{"code": "en"}]})"}) {
        std::string why;
        EXPECT_FALSE(t.Load(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(t.Translate("PLAY"), "SPIELEN");
}

TEST(Translations, ATableDestroyedWhileInstalledLeavesNoTranslator) {
    {
        // The inner scope destroys the table while it is still installed.
        Translations t;
        ASSERT_TRUE(t.Load(kTable));
        t.Install();
        EXPECT_TRUE(Text::HasTranslator());
    }
    EXPECT_FALSE(Text::HasTranslator());
    EXPECT_EQ(Translations::Current(), nullptr);
}

}  // namespace
}  // namespace bh
