/*
 * Describes the picture-detail game as one catalogue entry: its number, controller name, template
 * builder, text keys, icon and skills. The functions that build the template and register the
 * pictures are handed over as pointers and are not called here. kTexts supplies the translations
 * for skill_why11 alone, the key that skillsWhyKey names, so the two must be renamed together.
 */
#include "game/games/g11_picture_detail/PictureDetailInfo.h"

#include "game/games/g11_picture_detail/DetailPictures.h"
#include "game/games/g11_picture_detail/PictureDetailTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why11">
    <EN>Finding where a close-up belongs trains attention to detail and to where things are.</EN>
    <ES>Saber de dónde es un primer plano entrena la atención al detalle y a la posición de las cosas.</ES>
    <CAT>Saber d'on és un primer pla entrena l'atenció al detall i a la posició de les coses.</CAT>
    <FR>Retrouver d'où vient un gros plan entraîne l'attention aux détails et à la place des choses.</FR>
    <IT>Capire da dove viene un primo piano allena l'attenzione ai dettagli e alla posizione delle cose.</IT>
    <PT>Achar de onde vem um close treina a atenção aos detalhes e à posição das coisas.</PT>
    <RU>Понять, откуда крупный план, — тренировка внимания к деталям и к расположению.</RU>
    <JA>拡大図がどこの部分かを見つけることで、細部と位置への注意力が鍛えられます。</JA>
    <CH>找出特写属于哪里，能锻炼对细节和位置的注意力。</CH>
    <TU>Yakın çekimin nereye ait olduğunu bulmak ayrıntılara ve konumlara dikkati çalıştırır.</TU>
    <IN>क्लोज़-अप किस जगह का है, यह पहचानना बारीकियों और जगह पर ध्यान का अभ्यास है।</IN>
    <IND>Menemukan asal potret dekat melatih perhatian pada detail dan letak benda.</IND>
    <AL>Zu finden, wohin eine Nahaufnahme gehört, schult den Blick für Details und Positionen.</AL>
    <EG>معرفة موضع الصورة المقرّبة يدرّب الانتباه إلى التفاصيل وأماكن الأشياء.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

const GameInfo& PictureDetailInfo() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller sees the same entry. The designated initialisers must follow the
    // order in which GameInfo declares its fields. The two skill weights add up to 1.
    static const GameInfo info{
        .index = 11,
        .controller = "PictureDetailGame",
        .build = BuildPictureDetailTemplate,
        .nameKey = "game_name11",
        .helpKey = "txt_game11",
        .texts = kTexts,
        .icon = "detail",
        .registerContent = RegisterDetailPictures,
        .skills = {{Skill::Attention, 0.6f}, {Skill::Space, 0.4f}},
        .skillsWhyKey = "skill_why11",
    };
    return info;
}

}  // namespace game
