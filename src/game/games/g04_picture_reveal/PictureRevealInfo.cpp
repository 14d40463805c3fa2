/*
 * Describes the picture-reveal game to the catalogue: its index, template builder, text keys,
 * icon, content hook and skill weights. The builder and the content hook are stored as functions
 * and not called here, so asking for the entry builds no widgets and registers no pictures.
 */
#include "game/games/g04_picture_reveal/PictureRevealInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g04_picture_reveal/PictureRevealTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why4">
    <EN>Recognising a picture from a few pieces, and answering early, trains quick perception.</EN>
    <ES>Reconocer una imagen por unos pocos trozos y responder pronto entrena la percepción rápida.</ES>
    <CAT>Reconèixer una imatge per uns pocs trossos i respondre aviat entrena la percepció ràpida.</CAT>
    <FR>Reconnaître une image à partir de quelques morceaux, et répondre tôt, entraîne une perception rapide.</FR>
    <IT>Riconoscere un'immagine da pochi pezzi, e rispondere presto, allena la percezione rapida.</IT>
    <PT>Reconhecer uma imagem por poucos pedaços, e responder cedo, treina a percepção rápida.</PT>
    <RU>Узнать картинку по нескольким кусочкам и ответить пораньше — тренировка быстрого восприятия.</RU>
    <JA>わずかな部分から絵を見分けて早く答えることで、素早い知覚が鍛えられます。</JA>
    <CH>从几个碎片认出图片并尽早作答，能锻炼快速感知。</CH>
    <TU>Bir resmi birkaç parçasından tanıyıp erken cevap vermek hızlı algıyı çalıştırır.</TU>
    <IN>कुछ टुकड़ों से चित्र पहचानना और जल्दी जवाब देना तेज़ पहचान का अभ्यास है।</IN>
    <IND>Mengenali gambar dari beberapa potongan, dan menjawab lebih awal, melatih persepsi cepat.</IND>
    <AL>Ein Bild an wenigen Stücken zu erkennen und früh zu antworten, schult schnelle Wahrnehmung.</AL>
    <EG>التعرّف على صورة من قطع قليلة والإجابة مبكرًا يدرّب سرعة الإدراك.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// The entry is a local static, built on the first call and kept until the program ends, so callers
// may hold the reference.
const GameInfo& PictureRevealInfo() {
    // The initialisers must follow the order in which GameInfo declares its fields. The two skill
    // weights add up to 1. kTexts defines just skill_why4, so the name and help keys have to be
    // found in other texts.
    static const GameInfo info{
        .index = 4,
        .controller = "PictureRevealGame",
        .build = BuildPictureRevealTemplate,
        .nameKey = "game_name4",
        .helpKey = "txt_game4",
        .texts = kTexts,
        .icon = "reveal",
        .registerContent = content::PicturePool::Register,
        .skills = {{Skill::Attention, 0.5f}, {Skill::Speed, 0.5f}},
        .skillsWhyKey = "skill_why4",
    };
    return info;
}

}  // namespace game
