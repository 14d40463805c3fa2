#include "game/games/g13_word_search/WordSearchInfo.h"

#include "game/games/g13_word_search/WordSearchTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why13">
    <EN>Spotting words hidden in a grid of letters trains vocabulary and attention.</EN>
    <ES>Encontrar palabras escondidas en una sopa de letras entrena el vocabulario y la atención.</ES>
    <CAT>Trobar paraules amagades en una sopa de lletres entrena el vocabulari i l'atenció.</CAT>
    <FR>Repérer des mots cachés dans une grille de lettres entraîne le vocabulaire et l'attention.</FR>
    <IT>Trovare parole nascoste in una griglia di lettere allena il vocabolario e l'attenzione.</IT>
    <PT>Achar palavras escondidas numa grade de letras treina o vocabulário e a atenção.</PT>
    <RU>Поиск слов, спрятанных в сетке букв, тренирует словарный запас и внимание.</RU>
    <JA>文字の並びに隠れた言葉を見つけると、語彙力と注意力が鍛えられます。</JA>
    <CH>在字母格中找出隐藏的单词，能锻炼词汇和注意力。</CH>
    <TU>Harf tablosunda gizli kelimeleri bulmak kelime dağarcığını ve dikkati çalıştırır.</TU>
    <IN>अक्षरों के जाल में छिपे शब्द ढूँढना शब्द-भंडार और ध्यान का अभ्यास है।</IN>
    <IND>Menemukan kata yang tersembunyi di kisi huruf melatih kosakata dan perhatian.</IND>
    <AL>Im Buchstabengitter versteckte Wörter zu finden, schult Wortschatz und Aufmerksamkeit.</AL>
    <EG>إيجاد الكلمات المخفية في شبكة الحروف يدرّب المفردات والانتباه.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

const GameInfo& WordSearchInfo() {
    // One board per game, found word by word against the clock: a drag that spells
    // nothing new is ignored, so nothing the player does is wrong, and practice plays
    // that single board (practiceRounds 1).
    static const GameInfo info{
        .index = 13,
        .controller = "WordSearchGame",
        .build = wordsearch::BuildWordSearchTemplate,
        .nameKey = "game_name13",
        .helpKey = "txt_game13",
        .texts = kTexts,
        .icon = "wordSearch",
        .hasWrongAnswers = false,
        .skills = {{Skill::Words, 0.6f}, {Skill::Attention, 0.4f}},
        .skillsWhyKey = "skill_why13",
    };
    return info;
}

}  // namespace game
