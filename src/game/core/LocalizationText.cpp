#include "game/core/LocalizationText.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/LanguageCodes.h"

namespace game {
namespace {

struct State {
    std::string language = language::kEnglish;
    LocalizationText::Table content;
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
    if (!first.next_sibling() && IsText(first)) return first.value();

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
    Table& fallbacks = TheState().fallbacks;
    if (const auto it = fallbacks.find(key); it != fallbacks.end()) return it->second;

    std::string text;
    text.reserve(key.size() + TheState().language.size() + 18);
    text.append(key).append("[").append(TheState().language).append("] No Text defined");
    return fallbacks.emplace(std::string(key), std::move(text)).first->second;
}

void LocalizationText::SetLanguage(std::string_view language) {
    State& s = TheState();
    if (language == s.language) return;
    s.language.assign(language);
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

    std::optional<std::string> xml = engine::Resources::LoadText("Localization");
    if (!xml) {
        LoadFailed("the resource \"Localization\" is missing or unreadable");
        return;
    }

    // Declarations, comments and the like are kept so that the nodes are counted the way
    // the file reads: declaration first, root element second, container first in the root.
    pugi::xml_document doc;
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
        if (!languageNode) continue;

        std::string key = name.value();
        if (const auto it = s.content.find(key); it != s.content.end()) {
            it->second = key + " has been found multiple times in the XML allowed only once!";
            continue;
        }
        std::string text = InnerText(languageNode);
        if (text.empty()) text = "No Text for " + key + " found";
        if (text.size() > kMaxTextBytes) {
            // No screen shows more than a help text; a runaway translation would be laid
            // out every frame it shows.
            engine::Log::Warning("Localization: the text of " + engine::Log::Printable(key, 80) + " is " +
                                 std::to_string(text.size()) + " bytes; keeping the first " +
                                 std::to_string(kMaxTextBytes));
            size_t cut = kMaxTextBytes;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            text.resize(cut);
        }
        s.content.emplace(std::move(key), std::move(text));
    }
}

void LocalizationText::ResetForTests() {
    State& s = TheState();
    s.language = language::kEnglish;
    s.content.clear();
    s.fallbacks.clear();
    s.loadFailed = false;
}

}  // namespace game
