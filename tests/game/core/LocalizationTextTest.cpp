/*
 * Checks the localization table through its static functions, against small XML files that the
 * tests write themselves, and closes with checks on the real asset table. The fixture points the
 * asset root at a private folder, so whatever Write puts there is what the next build of the table
 * reads. Many tests rewrite that file between two calls: the version a lookup answers from shows
 * whether the table was rebuilt or kept. Language, table and remembered load failures are shared
 * static state, so a reset runs before and after each test. Later groups cover files that fail to
 * load, texts added by an owner, the shipped translations and plural forms.
 */
#include "game/core/LocalizationText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/GameCatalogue.h"
#include "game/support/GameContract.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using L = LocalizationText;

// Doc puts this in front of its elements, and the no_declaration case below shows that a file
// without it counts as failed. It is a plain pointer, so the code that joins it to a literal has
// to wrap one side in std::string first.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Wraps the keys in a Texts element that is the first child of the root. That position matters:
// comment_before_container puts a comment ahead of the same element and expects a load failure.
std::string Doc(const std::string& textKeys) {
    return kDeclaration + std::string("<Localization>\n<Texts>\n") + textKeys +
           "</Texts>\n</Localization>\n";
}

// Both arguments are pasted in as raw XML with nothing escaped, so Key("a", "<EN>A</EN>") gives
// one TextKey with one EN child. The joined entry in EntryRules uses this to pass nested elements,
// CDATA and an entity.
std::string Key(const std::string& name, const std::string& languages) {
    return "<TextKey name=\"" + name + "\">" + languages + "</TextKey>\n";
}

// Each test gets its own asset folder and log file, so the real asset root and log stay
// untouched and tests can run side by side.
class LocalizationTextTest : public ::testing::Test {
protected:
    // The old root has to be saved before SetAssetRoot replaces it. The reset comes last, so that
    // no table built by an earlier test from another folder can answer a lookup here.
    void SetUp() override {
        savedRoot_ = engine::Resources::AssetRoot();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterized test contains a slash, which would turn the folder into two
        // nested ones. The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        // The process id keeps two runs of the same test apart, and the test name keeps tests
        // within one process apart.
        dir_ = fs::temp_directory_path() /
               ("cogniflux_loc_" + std::to_string(::getpid()) + "_" + name);
        // A run that was killed leaves its folder behind and process ids are reused, so old
        // content is cleared before the folder is created.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Resources::SetAssetRoot(dir_.string());
        engine::Log::OpenFile((dir_ / "test.log").string());
        engine::Log::SetQuiet(true);
        L::ResetForTests();
    }

    // The log file lies inside dir_, so it is closed before the folder is deleted. The error_code
    // overload keeps a failed deletion from throwing out of the teardown.
    void TearDown() override {
        L::ResetForTests();
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        engine::Resources::SetAssetRoot(savedRoot_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Replaces the whole file and closes it on return, so the next read sees the new text in full.
    // A table that is already built does not notice; it changes only when something triggers a
    // rebuild. Binary mode keeps the bytes exactly as given.
    void Write(const std::string& xml) {
        std::ofstream out(dir_ / "Localization.xml", std::ios::binary | std::ios::trunc);
        out << xml;
    }

    // Reads the log from disk while it is still open for writing, and returns the full lines
    // containing the needle, so callers can check both how often something was logged and how the
    // line starts.
    std::vector<std::string> LogLinesWith(const std::string& needle) {
        std::ifstream in(dir_ / "test.log");
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            if (line.find(needle) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    std::string savedRoot_;
    fs::path dir_;
};

TEST_F(LocalizationTextTest, LookupBeforeAnyLanguageBuildsEnglishLazily) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN><FR>Difficulté</FR>")));
    // "EN" is already the language: setting it must not read the file...
    L::SetLanguage("EN");
    // Had SetLanguage built the table above, the lookup would still answer "Difficulty" from the
    // first version.
    Write(Doc(Key("menu_diff", "<EN>Level</EN><FR>Niveau</FR>")));
    // ...so the first lookup is what builds the table, from the file as it is now.
    EXPECT_EQ(L::GetText("menu_diff"), "Level");
    EXPECT_EQ(L::GetLanguage(), "EN");
    EXPECT_EQ(L::Language(), "EN");
    EXPECT_EQ(L::Content().size(), 1u);
}

// The file changes after FR is loaded, so each answer tells which version was read: "Un" is the
// first, "Deux" the second. Asking for FR again keeps "Un", because an unchanged language triggers
// no read.
TEST_F(LocalizationTextTest, NewLanguageRebuildsAtOnceAndTheSameLanguageDoesNot) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN><FR>Un</FR><ES>Uno</ES>")));
    L::SetLanguage("FR");
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN><FR>Deux</FR><ES>Dos</ES>")));
    EXPECT_EQ(L::GetText("menu_diff"), "Un");
    L::SetLanguage("FR");
    EXPECT_EQ(L::GetText("menu_diff"), "Un");
    EXPECT_EQ(L::GetLanguage(), "FR");

    // Going to ES reads the second version, and coming back to FR reads it once more. "Deux"
    // instead of "Un" proves that the FR table from earlier was not kept aside.
    L::SetLanguage("ES");
    EXPECT_EQ(L::GetText("menu_diff"), "Dos");
    L::SetLanguage("FR");
    EXPECT_EQ(L::GetText("menu_diff"), "Deux");
}

// A key that lacks the current language and a key that does not exist give the same answer, made
// of the key and the language code. There is no fallback to the English text, although menu_diff
// has one.
TEST_F(LocalizationTextTest, KeyWithoutTheCurrentLanguageFallsBackWithItsCode) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN>") + Key("txt_exit", "<EN>Exit</EN><FR>Quitter</FR>")));
    L::SetLanguage("FR");
    EXPECT_EQ(L::GetText("menu_diff"), "menu_diff[FR] No Text defined");
    EXPECT_EQ(L::GetText("txt_exit"), "Quitter");
    EXPECT_EQ(L::GetText("unknown"), "unknown[FR] No Text defined");
}

// One file holds all the odd entries, so it also shows that none of them spoils its neighbours or
// makes the load fail. Element names are matched with their case, only the first container under
// the root is read, and of two elements for one language within a key the first counts.
TEST_F(LocalizationTextTest, EntryRules) {
    // Starts with a space because the key is put in front of it. For triple the message appears
    // once, not stacked, and the second occurrence counts even though its EN element is empty.
    const std::string dup = " has been found multiple times in the XML allowed only once!";
    Write(kDeclaration + std::string("<Localization>\n<Texts>\n") +
          Key("plain", "<EN>Hello</EN><FR>Bonjour</FR>") +
          Key("empty", "<FR>Vide</FR><EN></EN>") +
          Key("closed", "<EN/>") +
          Key("first_wins", "<EN>first</EN><EN>second</EN>") +
          Key("dup", "<EN>one</EN>") + Key("dup", "<EN>two</EN>") +
          Key("triple", "<EN>a</EN>") + Key("triple", "<EN/>") + Key("triple", "<FR>c</FR><EN>c</EN>") +
          Key("dup_other_lang", "<EN>x</EN>") + Key("dup_other_lang", "<FR>y</FR>") +
          Key("lower_case", "<en>lower</en>") +
          Key("joined", "<EN>a<b>b</b><![CDATA[<c>]]> &amp; d</EN>") +
          Key("spaces", "<EN> points in </EN>") +
          "<!-- translators' note -->\n" +
          "<TextKey><EN>no name</EN></TextKey>\n" +
          "<textkey name=\"lower_element\"><EN>x</EN></textkey>\n" +
          "<Other name=\"other\"><EN>x</EN></Other>\n" +
          "</Texts>\n" +
          "<More>" + Key("second_container", "<EN>x</EN>") + "</More>\n" +
          "</Localization>\n");

    // The expected text is a std::string because the two duplicate entries build theirs by
    // joining. For joined, the pieces "a", "b", "<c>" and " & d" are put together in document
    // order, giving "ab<c> & d".
    const struct {
        const char* key;
        std::string expected;
    } cases[] = {
        {"plain", "Hello"},
        {"empty", "No Text for empty found"},
        {"closed", "No Text for closed found"},
        {"first_wins", "first"},
        {"dup", "dup" + dup},
        {"triple", "triple" + dup},
        // The second one has no EN child, so for English it is not a second occurrence.
        {"dup_other_lang", "x"},
        {"lower_case", "lower_case[EN] No Text defined"},
        {"joined", "ab<c> & d"},
        {"spaces", " points in "},
        {"lower_element", "lower_element[EN] No Text defined"},
        {"other", "other[EN] No Text defined"},
        {"second_container", "second_container[EN] No Text defined"},
    };
    for (const auto& c : cases) EXPECT_EQ(L::GetText(c.key), c.expected) << c.key;

    // The nameless TextKey is skipped rather than stored under some made-up key.
    EXPECT_EQ(L::Content().size(), 9u);
    // The nine are plain, empty, closed, first_wins, dup, triple, dup_other_lang, joined and
    // spaces. lower_case is not stored, since it has no EN child, and the remaining entries are
    // not TextKey elements of the first container.
    for (const auto& [key, text] : L::GetContent()) EXPECT_NE(text, "no name") << key;
    EXPECT_TRUE(LogLinesWith("Couldnt Load Xml").empty());
}

TEST_F(LocalizationTextTest, ARunawayTranslationIsCutWholeCharactersWithALogLine) {
    // 100 KB of a two-byte letter: the cut must not split one.
    std::string huge;
    // Each round adds one letter of two bytes, so 50000 rounds give the 100000 bytes that the log
    // line must report.
    for (int i = 0; i < 50000; ++i) huge += "\xC3\xA9";
    Write(Doc(Key("huge", "<EN>" + huge + "</EN>") + Key("small", "<EN>ok</EN>")));
    const std::string& text = L::GetText("huge");
    EXPECT_LE(text.size(), L::kMaxTextBytes);
    // With two-byte letters, stopping at a whole character gives up at most one byte below the
    // limit. A shorter result would mean that more was cut than needed.
    EXPECT_GE(text.size(), L::kMaxTextBytes - 1);
    EXPECT_EQ(text.size() % 2, 0u) << "cut inside a character";
    // What is left must be the untouched beginning of the text, with no mark or ellipsis added at
    // the cut.
    EXPECT_EQ(text, huge.substr(0, text.size()));
    EXPECT_EQ(L::GetText("small"), "ok");
    // The log gives the length before the cut and names the key, and the line appears once even
    // though the key was looked up after the build.
    EXPECT_EQ(LogLinesWith("Localization: the text of huge is 100000 bytes").size(), 1u);
}

// AddContent works on the table as it stands and is not remembered, unlike AddTexts further down,
// whose texts survive CreateContent. A key that is already present turns into the duplicate
// message instead of being overwritten.
TEST_F(LocalizationTextTest, AddContentAddsToTheCurrentTable) {
    Write(Doc(Key("a", "<EN>A</EN>")));
    EXPECT_EQ(L::GetText("a"), "A");
    pugi::xml_document extra;
    ASSERT_TRUE(extra.load_string("<Texts><TextKey name=\"b\"><EN>B</EN></TextKey>"
                                  "<TextKey name=\"a\"><EN>again</EN></TextKey></Texts>"));
    // The fragment has no root around it, so its first child is the Texts element itself, the node
    // whose TextKey children are to be added.
    L::AddContent(extra.first_child());
    EXPECT_EQ(L::GetText("b"), "B");
    EXPECT_EQ(L::GetText("a"), "a has been found multiple times in the XML allowed only once!");
    // A rebuild starts from the resource alone.
    L::CreateContent();
    EXPECT_EQ(L::GetText("a"), "A");
    EXPECT_EQ(L::GetText("b"), "b[EN] No Text defined");
}

// A file that loads but has nothing for the language leaves an empty table, and each lookup may
// then read the file again. This differs from a file that fails to load, which is not retried on
// lookup.
TEST_F(LocalizationTextTest, LanguageWithoutTextsReadsTheFileAgainOnLookup) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN>") + Key("txt_exit", "<EN>Exit</EN>")));
    L::SetLanguage("ES");
    // Kept as a reference on purpose: the next lookup rebuilds the table, and the check after it
    // would read freed memory if fallback texts were dropped in a rebuild.
    const std::string& first = L::GetText("menu_diff");
    EXPECT_EQ(first, "menu_diff[ES] No Text defined");
    EXPECT_EQ(L::GetText("txt_exit"), "txt_exit[ES] No Text defined");
    // A fallback handed out earlier stays valid while the empty table is rebuilt.
    EXPECT_EQ(first, "menu_diff[ES] No Text defined");

    // No SetLanguage call follows this write. The new text is found only because the table was
    // still empty at the time of the lookup.
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN><ES>Dificultad</ES>")));
    EXPECT_EQ(L::GetText("menu_diff"), "Dificultad");
    EXPECT_TRUE(LogLinesWith("Couldnt Load Xml").empty());
}

// A missing file and an empty one are separate cases, which is why the content is optional:
// nullopt skips the write, while an empty string creates a file of zero bytes.
struct BadResource {
    const char* name;
    std::optional<std::string> xml;  // nullopt: no file at all
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadResource. It prints the case name in place of the raw content, which may hold binary bytes.
void PrintTo(const BadResource& resource, std::ostream* os) { *os << resource.name; }

// Inherits the folder, log and reset handling unchanged and adds only the parameter, so each bad
// file starts from the same clean state as the plain tests.
class LocalizationTextBadResourceTest : public LocalizationTextTest,
                                        public ::testing::WithParamInterface<BadResource> {};

TEST_P(LocalizationTextBadResourceTest, KeepsAnEmptyTableLogsOnceAndRetriesOnLanguageChange) {
    if (GetParam().xml) Write(*GetParam().xml);

    // Three lookups with a single log line expected below: the first one reads the file and fails,
    // the others answer from the remembered failure.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(L::GetText("menu_diff"), "menu_diff[EN] No Text defined");
    EXPECT_TRUE(L::Content().empty());
    const auto lines = LogLinesWith("Couldnt Load Xml");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the line
    // begins with this prefix. The next check demands that a reason follows it.
    EXPECT_EQ(lines[0].rfind("error: Couldnt Load Xml: ", 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), std::string("error: Couldnt Load Xml: ").size());

    // A failure is not retried on every lookup...
    const std::string good = Doc(Key("menu_diff", "<EN>Difficulty</EN><FR>Difficulté</FR>"));
    Write(good);
    // The file is good by now, yet the answer stays the fallback, because the failure holds until
    // the language changes or the state is reset.
    EXPECT_EQ(L::GetText("menu_diff"), "menu_diff[EN] No Text defined");
    EXPECT_EQ(LogLinesWith("Couldnt Load Xml").size(), 1u);
    // ...but a new language reads the file again.
    L::SetLanguage("FR");
    EXPECT_EQ(L::GetText("menu_diff"), "Difficulté");
    // Still the one line from the first attempt, since the read for FR succeeded and added none.
    EXPECT_EQ(LogLinesWith("Couldnt Load Xml").size(), 1u);
}

// Here the language stays EN throughout, so only the reset can have caused the second read.
TEST_P(LocalizationTextBadResourceTest, ResetForTestsForgetsTheFailure) {
    if (GetParam().xml) Write(*GetParam().xml);
    EXPECT_EQ(L::GetText("menu_diff"), "menu_diff[EN] No Text defined");
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN>")));
    L::ResetForTests();
    EXPECT_EQ(L::GetText("menu_diff"), "Difficulty");
}

// A well-formed key, so the cases that use it fail because of what surrounds it and not because of
// the key itself.
const std::string kFine = Key("menu_diff", "<EN>Difficulty</EN>");

// The binary case passes its length of 11 because the content starts with a zero byte. Without the
// length the string would end there and repeat the empty_file case. The case names become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationTextBadResourceTest,
    ::testing::Values(
        BadResource{"missing", std::nullopt},
        BadResource{"empty_file", ""},
        BadResource{"unclosed_element",
                    kDeclaration + std::string("<Localization><Texts>") +
                        "<TextKey name=\"menu_diff\"><EN>Difficulty</EN></Texts></Localization>"},
        BadResource{"binary", std::string("\x00\xff\xfe junk <<", 11)},
        BadResource{"no_declaration", "<Localization><Texts>" + kFine + "</Texts></Localization>"},
        BadResource{"root_without_container", kDeclaration + std::string("<Localization/>")},
        BadResource{"comment_before_container",
                    kDeclaration + std::string("<Localization><!-- texts --><Texts>") + kFine +
                        "</Texts></Localization>"}),
    [](const ::testing::TestParamInfo<BadResource>& info) { return std::string(info.param.name); });

// ---- Texts a game brings ----------------------------------------------------------------

std::string Texts(const std::string& textKeys) { return "<Texts>" + textKeys + "</Texts>"; }

// Texts given to AddTexts are kept with their owner and joined in again at each rebuild. The owner
// passes all languages at once, so own_name changes to "Propio" on the switch to ES without
// another call.
TEST_F(LocalizationTextTest, AddedTextsJoinTheTableInEveryLanguageAndStayThroughRebuilds) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN><ES>Dificultad</ES>")));
    // Holds a reference across AddTexts. The check below reads it after the table has grown, so
    // adding must not move or free texts that were already handed out.
    const std::string& before = L::GetText("menu_diff");
    ASSERT_TRUE(L::AddTexts("game 14", Texts(Key("own_name", "<EN>Own</EN><ES>Propio</ES>"))));
    EXPECT_EQ(L::GetText("own_name"), "Own");
    EXPECT_EQ(before, "Difficulty") << "what was handed out before stays valid";

    L::SetLanguage("ES");
    EXPECT_EQ(L::GetText("own_name"), "Propio");
    EXPECT_EQ(L::GetText("menu_diff"), "Dificultad");
    L::CreateContent();
    EXPECT_EQ(L::GetText("own_name"), "Propio");

    // Added before the table is first built: there too once it is.
    L::ResetForTests();
    // The reset also put the language back to EN, which is why "Own" is expected next although ES
    // was current before it.
    ASSERT_TRUE(L::AddTexts("game 14", Texts(Key("own_name", "<EN>Own</EN>"))));
    EXPECT_EQ(L::GetText("own_name"), "Own");
    EXPECT_EQ(L::GetText("menu_diff"), "Difficulty");
}

// The owner name is what identifies a set of texts. The second call for "a" must drop the first
// set before adding; otherwise a_name would be there twice and read as the duplicate message.
TEST_F(LocalizationTextTest, AddedTextsAreReplacedAndRemovedByTheirOwner) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN>")));
    ASSERT_TRUE(L::AddTexts("a", Texts(Key("a_name", "<EN>First</EN>"))));
    ASSERT_TRUE(L::AddTexts("b", Texts(Key("b_name", "<EN>Bee</EN>"))));
    ASSERT_TRUE(L::AddTexts("a", Texts(Key("a_name", "<EN>Second</EN>"))));
    EXPECT_EQ(L::GetText("a_name"), "Second");

    L::RemoveTexts("a");
    EXPECT_EQ(L::GetText("a_name"), "a_name[EN] No Text defined");
    EXPECT_EQ(L::GetText("b_name"), "Bee");
    EXPECT_EQ(L::GetText("menu_diff"), "Difficulty");
    // Removing an owner that never added anything is allowed and changes nothing.
    L::RemoveTexts("nobody");
    EXPECT_EQ(L::GetText("b_name"), "Bee");
}

// Neither text wins when an added key collides with one from the file: both give way to the
// duplicate message. CreateContent must come to the same result, so the outcome does not depend on
// whether the key was added to a finished table or joined in during a build.
TEST_F(LocalizationTextTest, AnAddedKeyTheTableHasAlreadyReadsAsFoundTwice) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN>")));
    ASSERT_TRUE(L::AddTexts("a", Texts(Key("menu_diff", "<EN>Mine</EN>"))));
    EXPECT_EQ(L::GetText("menu_diff"), "menu_diff has been found multiple times in the XML allowed only once!");
    L::CreateContent();
    EXPECT_EQ(L::GetText("menu_diff"), "menu_diff has been found multiple times in the XML allowed only once!");
}

TEST_F(LocalizationTextTest, TextsThatAreNoTableAreRefusedWithTheReason) {
    Write(Doc(Key("menu_diff", "<EN>Difficulty</EN>")));
    // The reason is only a fragment that the error must contain, so the message may say more. A
    // TextKey without a name counts as none at all, which puts the last case beside the empty
    // container.
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"", "not well-formed"},
        {"<Texts><TextKey name=\"x\"><EN>x</EN></Texts>", "not well-formed"},
        {"<Texts></Texts>", "no TextKey"},
        {"<Texts><TextKey><EN>no name</EN></TextKey></Texts>", "no TextKey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        EXPECT_FALSE(L::AddTexts("bad", c.xml, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Only menu_diff from the file is there, so none of the refused calls left anything behind.
    EXPECT_EQ(L::Content().size(), 1u);
}

// Only the children of the first TextKey are listed, so the JA of the second key is missing from
// the result. The first key of a file therefore has to carry every language that is to be offered.
TEST_F(LocalizationTextTest, LanguagesAreThoseOfTheFirstKeyInFileOrder) {
    Write(Doc(Key("menu_diff", "<EN>a</EN><CAT>b</CAT><EG>c</EG>") + Key("other", "<JA>d</JA>")));
    EXPECT_EQ(L::Languages(), (std::vector<std::string>{"EN", "CAT", "EG"}));
}

// ---- The shipped table -------------------------------------------------------------------

const char* const kLanguages[] = {"EN", "ES", "CAT", "FR", "IT", "PT", "RU",
                                  "JA", "CH", "TU", "IN", "IND", "AL", "EG"};

// Leaves the games registered in the catalogue after it returns. The caller needs that while it
// collects the tables, and clears the catalogue itself afterwards.
std::vector<std::string> RequiredKeys() {
    std::vector<std::string> keys = {
        "menu_diff", "menu_explanation", "menu_ranking", "menu_iqtest", "menu_survival",
        "menu_practice", "txt_rate", "txt_si", "txt_no", "menu_no_explanation",
        "rw_title", "rw_msg", "rw_no", "rw_starts",
        "rnk_local", "rnk_global", "rnk_save", "rnk_new", "rnk_entername", "rnk_points",
        "rnk_position", "txt_exit", "txt_share",
        "msg_share1", "msg_share2", "msg_share3",
        "help_play", "txt_loading", "diff_easy", "diff_normal", "diff_hard",
        "consent_title", "consent_msg", "consent_accept", "consent_reject",
        "ad_house_title", "ad_house_msg", "ad_close", "ad_tag", "ad_reward_msg",
        "parent_title", "parent_rate", "parent_more", "parent_recommend", "parent_consent",
        "parent_back", "parent_hold", "practice_title", "txt_soon", "txt_results"};
    // Every game's name and help text, wherever the game keeps them.
    GameCatalogue::ClearForTests();
    gametest::RegisterTheGames();
    for (int k : GameCatalogue::Available()) {
        keys.push_back(GameCatalogue::Info(k)->nameKey);
        keys.push_back(GameCatalogue::Info(k)->helpKey);
    }
    return keys;
}

// Code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::vector<char32_t>> Decode(const std::string& text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes announced by the leading bits of the first byte. A byte
        // from 0x80 to 0xBF fits none of the patterns, so a text that starts in the middle of a
        // character is refused.
        int extra = 0;
        if (lead < 0x80) extra = 0;
        else if ((lead & 0xE0) == 0xC0) extra = 1;
        else if ((lead & 0xF0) == 0xE0) extra = 2;
        else if ((lead & 0xF8) == 0xF0) extra = 3;
        else return std::nullopt;
        // The last continuation byte sits at i + extra and must still be inside the text. A
        // three-byte character starting at 4 in a text of 6 bytes would need index 6, so it is
        // refused before the loop reads past the end.
        if (i + extra >= text.size() && extra > 0) return std::nullopt;
        // The shift leaves just the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one,
        // two or three further bytes. For C3 A9 that is 3, then 3 << 6 | 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Both ends belong to the range and a single hit is enough, so digits, spaces or a Latin name
// beside the native script do no harm. An empty text has no hit.
bool HasCodePointIn(const std::vector<char32_t>& cps, char32_t lo, char32_t hi) {
    for (char32_t c : cps) {
        if (c >= lo && c <= hi) return true;
    }
    return false;
}

// Runs on the real assets instead of the fixture's folder, while the log still goes to that
// folder. Each language's table is collected first and compared afterwards, because only one
// language is loaded at a time.
TEST_F(LocalizationTextTest, ShippedTableIsCompleteAndTranslated) {
#ifdef COGNIFLUX_SOURCE_ASSETS
    engine::Resources::SetAssetRoot(COGNIFLUX_SOURCE_ASSETS);
#else
    engine::Resources::SetAssetRoot("assets");
#endif
    EXPECT_EQ(L::Languages(), std::vector<std::string>(std::begin(kLanguages), std::end(kLanguages)));
    // With the games registered, so that the texts a game brings are held to the same rules.
    const std::vector<std::string> required = RequiredKeys();
    std::map<std::string, L::Table> tables;
    for (const char* language : kLanguages) {
        L::SetLanguage(language);
        // Stored as a copy, since the next SetLanguage replaces the current content.
        tables[language] = L::Content();
        EXPECT_EQ(L::GetLanguage(), language);
    }
    GameCatalogue::ClearForTests();
    ASSERT_TRUE(LogLinesWith("Couldnt Load Xml").empty());
    const L::Table& english = tables["EN"];

    for (const std::string& key : required) {
        for (const char* language : kLanguages) {
            const L::Table& table = tables[language];
            const auto it = table.find(key);
            // Has to be an ASSERT, because the lines below dereference the iterator.
            ASSERT_NE(it, table.end()) << key << " has no " << language << " text";
            EXPECT_FALSE(it->second.empty()) << key << " " << language;
            // An empty element is stored as this message and not as an empty string, so checking
            // for empty alone would miss it.
            EXPECT_EQ(it->second.rfind("No Text for ", 0), std::string::npos) << key << " " << language;
            EXPECT_EQ(it->second.find("has been found multiple times"), std::string::npos) << key;
        }
    }

    for (const char* language : kLanguages) {
        const L::Table& table = tables[language];
        // Every key of the file, not only the required ones, exists in every language.
        for (const auto& [key, text] : english) {
            EXPECT_TRUE(table.count(key)) << key << " has no " << language << " text";
        }
        if (std::string(language) == "EN") continue;
        // A few words are the same in a language and in English ("points" in French);
        // more than that means texts were copied instead of translated.
        std::vector<std::string> copies;
        for (const auto& [key, text] : table) {
            const auto en = english.find(key);
            // The name Cogniflux is the same everywhere and does not count as a copy.
            if (en != english.end() && en->second == text && text != "Cogniflux") copies.push_back(key);
        }
        EXPECT_LE(copies.size(), 2u) << language << " repeats the English text of "
                                     << ::testing::PrintToString(copies);
    }

    // Languages with their own script must use it in every text, not a transliteration.
    const struct {
        const char* language;
        char32_t lo, hi;
    } scripts[] = {
        {"RU", 0x0400, 0x04FF}, {"IN", 0x0900, 0x097F}, {"EG", 0x0600, 0x06FF},
        {"JA", 0x3040, 0x30FF}, {"CH", 0x4E00, 0x9FFF},
    };
    for (const auto& script : scripts) {
        for (const auto& [key, text] : tables[script.language]) {
            const auto cps = Decode(text);
            ASSERT_TRUE(cps) << key << " " << script.language << " is not valid UTF-8";
            // A Japanese text may consist of ideographs alone, without any kana, so for JA the
            // range used for CH is accepted too.
            const bool hasScript = HasCodePointIn(*cps, script.lo, script.hi) ||
                                   (std::string(script.language) == "JA" &&
                                    HasCodePointIn(*cps, 0x4E00, 0x9FFF));
            EXPECT_TRUE(hasScript) << key << " " << script.language << ": " << text;
            // Chinese and Japanese share the ideographs, so the range check alone would let a
            // Japanese text pass as CH. Kana give it away.
            if (std::string(script.language) == "CH") {
                EXPECT_FALSE(HasCodePointIn(*cps, 0x3040, 0x30FF)) << key << " has kana: " << text;
            }
        }
    }

    // The share message puts the web address right after the third text.
    for (const char* language : kLanguages) {
        const std::string& last = tables[language].at("msg_share3");
        // The three bytes are the full-width colon U+FF1A in UTF-8. back() sees a single byte
        // only, so this ending needs a comparison of its own, guarded by the length.
        const bool endsReady = last.back() == ' ' || last.back() == ':' ||
                               (last.size() >= 3 && last.compare(last.size() - 3, 3, "\xEF\xBC\x9A") == 0);
        EXPECT_TRUE(endsReady) << language << ": '" << last << "'";
    }
}

// A counted text takes its language's form for the count, falls back to the other form
// where the language has no text of its own for that category, and writes the count.
TEST_F(LocalizationTextTest, PluralTextTakesTheFormOfTheLanguagesRulesAndWritesTheCount) {
    // The part after "find_" names the plural category, and {n} marks where the count goes. There
    // is no find_two, and the EG text of find_one has no {n}, so a form may also spell out its
    // number.
    Write(R"(<?xml version="1.0" encoding="utf-8"?>
<Localization><Texts>
  <TextKey name="find_one"><EN>Find: {n} word</EN><RU>Найди: {n} слово</RU><EG>ابحث: كلمة واحدة</EG></TextKey>
  <TextKey name="find_few"><EN>Find: {n} words</EN><RU>Найди: {n} слова</RU><EG>ابحث: {n} كلمات</EG></TextKey>
  <TextKey name="find_many"><EN>Find: {n} words</EN><RU>Найди: {n} слов</RU><EG>ابحث: {n} كلمة</EG></TextKey>
  <TextKey name="find_other"><EN>Find: {n} words</EN><RU>Найди: {n} слова</RU><EG>ابحث: {n} كلمة</EG></TextKey>
</Texts></Localization>)");
    struct Case {
        const char* language;
        long long count;
        const char* text;
    };
    // In Russian 21 takes the form for one, 3 the form for few and 5 the form for many, so the
    // count cannot simply be compared with 1. Arabic has a category of its own for 2, which has no
    // text here and so ends at find_other.
    const Case cases[] = {
        {"EN", 1, "Find: 1 word"},        {"EN", 7, "Find: 7 words"},        {"RU", 21, "Найди: 21 слово"},
        {"RU", 3, "Найди: 3 слова"},      {"RU", 5, "Найди: 5 слов"},        {"EG", 7, "ابحث: 7 كلمات"},
        {"EG", 2, "ابحث: 2 كلمة"},  // no two form here: the other form
    };
    for (const Case& c : cases) {
        L::SetLanguage(c.language);
        EXPECT_EQ(L::PluralText("find", c.count), c.text) << c.language << " " << c.count;
    }
}

}  // namespace
}  // namespace game
