/*
 * Looks up the game's texts by key in a table that holds one language at a time. The table is
 * built on the first lookup, or at once when the language changes: the shipped resource goes in
 * first, then the texts that games added, in their order. One process-wide state holds the table,
 * the added documents and the fallback texts. Lookups return references into that state, so a
 * rebuild ends the life of texts handed out from the table, and a language change also that of the
 * fallbacks.
 */
#include "game/core/LocalizationText.h"

#include "engine/platform/PluralRules.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PluralRules.h"
#include "engine/platform/Resources.h"
#include "game/core/LanguageCodes.h"

namespace game {
namespace {

// The parsed document is kept, not just the texts of one language, because each rebuild reads it
// again for the language then set.
struct AddedTexts {
    std::string owner;
    std::shared_ptr<pugi::xml_document> doc;
};

struct State {
    std::string language = language::kEnglish;
    LocalizationText::Table content;
    std::vector<AddedTexts> added;  // in the order they were added
    // Fallback texts handed out by reference; they depend only on key and language, so
    // they are kept until the language changes.
    LocalizationText::Table fallbacks;
    // Set when the resource could not be read as a table: an empty table would otherwise
    // reload the file on every lookup. Cleared by a language change.
    bool loadFailed = false;
};

State& TheState() {
    static State state;
    return state;
}

// Drops a namespace prefix, so "x:TextKey" matches as "TextKey"; a name without a colon comes back
// whole. The view points into the given name and must not outlive it.
std::string_view LocalName(const char* name) {
    std::string_view full(name);
    const auto colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// All text below node, joined in document order (markup inside a text is dropped).
std::string InnerText(pugi::xml_node node) {
    pugi::xml_node first = node.first_child();
    if (!first) return {};
    // The usual case, one plain text and no markup, needs no walk.
    if (!first.next_sibling() && IsText(first)) return first.value();

    // Goes down to the first child where there is one, else on to the next sibling, climbing until
    // an ancestor has one; climbing back to node ends the walk. "a<b>c</b>d" gives "acd".
    std::string text;
    // Walked without recursion: a text nested absurdly deep must not blow the stack.
    pugi::xml_node current = first;
    while (current) {
        if (IsText(current)) text += current.value();
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != node && !current.next_sibling()) current = current.parent();
        if (current == node) break;
        current = current.next_sibling();
    }
    return text;
}

void LoadFailed(const std::string& reason) {
    engine::Log::Error("Couldnt Load Xml: " + reason);
    TheState().loadFailed = true;
}

}  // namespace

const std::string& LocalizationText::GetText(std::string_view key) {
    const Table& content = Content();
    if (const auto it = content.find(key); it != content.end() && !it->second.empty()) {
        return it->second;
    }
    // A missing key yields a visible notice, such as "foo[EN] No Text defined", instead of an
    // empty string. It is stored because the caller gets a reference, which a local string could
    // not back. The table is asked first, so a key added later wins over its stored notice.
    Table& fallbacks = TheState().fallbacks;
    if (const auto it = fallbacks.find(key); it != fallbacks.end()) return it->second;

    std::string text;
    text.reserve(key.size() + TheState().language.size() + 18);
    text.append(key).append("[").append(TheState().language).append("] No Text defined");
    return fallbacks.emplace(std::string(key), std::move(text)).first->second;
}

std::string_view LocalizationText::LanguageTag(std::string_view language) {
    // The codes must be spelled as in LanguageCodes.h. A language without a row here gets English
    // plural rules.
    static constexpr std::pair<std::string_view, std::string_view> kTags[] = {
        {"EN", "en"}, {"ES", "es"}, {"PT", "pt"}, {"CAT", "ca"}, {"IN", "hi"}, {"TU", "tr"}, {"RU", "ru"},
        {"EG", "ar"}, {"IND", "id"}, {"JA", "ja"}, {"CH", "zh"}, {"FR", "fr"}, {"IT", "it"}, {"AL", "de"}};
    for (const auto& [code, tag] : kTags) {
        if (code == language) return tag;
    }
    return "en";
}

std::string LocalizationText::PluralText(std::string_view key, long long count) {
    const std::string category = engine::PluralCategory(LanguageTag(TheState().language), count);
    const Table& content = Content();
    std::string text;
    // The exact plural form is tried first, then "_other", so a language may leave out forms it
    // does not need. If neither has a text, GetText supplies its notice for the "_other" key.
    for (const std::string& form : {std::string(key) + "_" + category, std::string(key) + "_other"}) {
        if (const auto it = content.find(form); it != content.end() && !it->second.empty()) {
            text = it->second;
            break;
        }
    }
    if (text.empty()) text = GetText(std::string(key) + "_other");
    const std::string number = std::to_string(count);
    // The search resumes after the inserted digits: with count 12, "{n} of {n}" has its first mark
    // replaced at 0, goes on from 2 and ends as "12 of 12".
    for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}

void LocalizationText::SetLanguage(std::string_view language) {
    State& s = TheState();
    // Setting the current language again does nothing, so it does not retry a failed load either.
    if (language == s.language) return;
    s.language.assign(language);
    // The notices name the language in their text, so the old ones would be wrong now.
    s.fallbacks.clear();
    s.loadFailed = false;
    CreateContent();
}

const std::string& LocalizationText::GetLanguage() { return TheState().language; }

const std::string& LocalizationText::Language() { return TheState().language; }

const LocalizationText::Table& LocalizationText::Content() {
    State& s = TheState();
    if (s.content.empty() && !s.loadFailed) CreateContent();
    return s.content;
}

const LocalizationText::Table& LocalizationText::GetContent() { return Content(); }

void LocalizationText::CreateContent() {
    State& s = TheState();
    s.content.clear();
    s.loadFailed = false;
    LoadResource();
    // This runs even if the resource failed to load, so the games' added texts still work without
    // it. An added document's root element is itself the container, whereas in the shipped file
    // the container lies one level deeper.
    for (const AddedTexts& texts : s.added) AddContent(texts.doc->document_element());
}

void LocalizationText::LoadResource() {
    std::optional<std::string> xml = engine::Resources::LoadText("Localization");
    if (!xml) {
        LoadFailed("the resource \"Localization\" is missing or unreadable");
        return;
    }

    // Declarations, comments and the like are kept so that the nodes are counted the way
    // the file reads: declaration first, root element second, container first in the root.
    pugi::xml_document doc;
    // Parsing in place changes the buffer and leaves the nodes pointing into it, so xml must
    // outlive doc. AddContent copies what it keeps into strings of its own.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        xml->data(), xml->size(),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
            pugi::parse_doctype);
    if (!parsed) {
        LoadFailed(std::string("not well-formed XML (") + parsed.description() + " at offset " +
                   std::to_string(parsed.offset) + ")");
        return;
    }

    pugi::xml_node root = doc.first_child();
    // Steps over the declaration by position, not by type. Comments count as nodes here, so one
    // placed before the root element or before the container is taken for it, and the load fails.
    if (root) root = root.next_sibling();
    if (!root) {
        LoadFailed("expected the XML declaration followed by the root element");
        return;
    }
    const pugi::xml_node container = root.first_child();
    if (!container) {
        LoadFailed("the root element has no container element");
        return;
    }
    if (container.type() != pugi::node_element) {
        LoadFailed("the first child of the root element is not the container element");
        return;
    }
    AddContent(container);
}

void LocalizationText::AddContent(pugi::xml_node container) {
    State& s = TheState();
    for (pugi::xml_node textKey : container.children()) {
        if (textKey.type() != pugi::node_element || LocalName(textKey.name()) != "TextKey") continue;
        const pugi::xml_attribute name = textKey.attribute("name");
        if (!name) continue;

        pugi::xml_node languageNode;
        for (pugi::xml_node child : textKey.children()) {
            if (child.type() == pugi::node_element && LocalName(child.name()) == s.language) {
                languageNode = child;
                break;
            }
        }
        // A key without the current language stays out of the table, so GetText answers with its
        // notice. It does not count as a first occurrence for the duplicate check below either.
        if (!languageNode) continue;

        std::string key = name.value();
        if (const auto it = s.content.find(key); it != s.content.end()) {
            // A duplicate replaces the first text with this message, so neither version is shown.
            // This also holds between the shipped table and added texts, and between two owners.
            it->second = key + " has been found multiple times in the XML allowed only once!";
            continue;
        }
        std::string text = InnerText(languageNode);
        // An empty translation gets a message of its own, which tells it apart from a missing one;
        // PluralText then takes it as a found form.
        if (text.empty()) text = "No Text for " + key + " found";
        if (text.size() > kMaxTextBytes) {
            // No screen shows more than a help text; a runaway translation would be laid
            // out every frame it shows.
            engine::Log::Warning("Localization: the text of " + engine::Log::Printable(key, 80) + " is " +
                                 std::to_string(text.size()) + " bytes; keeping the first " +
                                 std::to_string(kMaxTextBytes));
            // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Stepping back
            // over them puts the cut at the start of a character, which is dropped whole instead
            // of being split.
            size_t cut = kMaxTextBytes;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            text.resize(cut);
        }
        s.content.emplace(std::move(key), std::move(text));
    }
}

bool LocalizationText::AddTexts(std::string_view owner, std::string_view xml, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // The buffer is copied on loading, so the caller's xml need not outlive this call. The checks
    // come before any change to the state, so refused texts leave the owner's earlier ones in
    // place.
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = doc->load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("the texts are not well-formed XML (") + parsed.description() + " at offset " +
                    std::to_string(parsed.offset) + ")");
    }
    const pugi::xml_node container = doc->document_element();
    bool hasKey = false;
    for (pugi::xml_node textKey : container.children()) {
        hasKey = hasKey || (LocalName(textKey.name()) == "TextKey" && textKey.attribute("name"));
    }
    if (!hasKey) return fail("the texts hold no TextKey with a name");

    State& s = TheState();
    // If no table has been built yet, storing the document is enough, as the first lookup reads it
    // in.
    const bool built = !s.content.empty() || s.loadFailed;
    for (AddedTexts& texts : s.added) {
        if (texts.owner != owner) continue;
        // An owner's new texts take the place of its old ones in the order. The table must be
        // rebuilt, since adding them to it would report each key they share with the old ones as a
        // duplicate.
        texts.doc = std::move(doc);
        if (built) CreateContent();
        return true;
    }
    s.added.push_back({std::string(owner), doc});
    // Added to a built table in place, so that the texts handed out so far stay valid.
    if (built) AddContent(container);
    return true;
}

void LocalizationText::RemoveTexts(std::string_view owner) {
    State& s = TheState();
    const auto removed = std::erase_if(s.added, [&](const AddedTexts& texts) { return texts.owner == owner; });
    // A rebuild, rather than erasing keys, also brings back texts that a duplicate from this owner
    // had replaced with the message.
    if (removed > 0 && (!s.content.empty() || s.loadFailed)) CreateContent();
}

std::vector<std::string> LocalizationText::Languages() {
    std::vector<std::string> out;
    std::optional<std::string> xml = engine::Resources::LoadText("Localization");
    if (!xml) return out;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml->data(), xml->size())) return out;
    // Reads the resource afresh and leaves the state alone. The first TextKey stands for the whole
    // table, so a language it lacks is not listed.
    const pugi::xml_node container = doc.document_element().first_child();
    for (pugi::xml_node textKey : container.children()) {
        if (LocalName(textKey.name()) != "TextKey") continue;
        for (pugi::xml_node child : textKey.children()) {
            if (child.type() == pugi::node_element) out.emplace_back(LocalName(child.name()));
        }
        break;
    }
    return out;
}

void LocalizationText::ResetForTests() {
    State& s = TheState();
    s.language = language::kEnglish;
    // With an empty table and loadFailed false, the next lookup loads the resource again, as at
    // launch.
    s.content.clear();
    s.added.clear();
    s.fallbacks.clear();
    s.loadFailed = false;
}

}  // namespace game
