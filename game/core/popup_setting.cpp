/*
 * Builds the settings popup on the shared frame: a sound row, a music row and an OK button. Each
 * row's switch is a see-through hit area with a ButtonMusic, which is given the two faces and
 * receives the clicks. Closing goes through the PopupInit that the frame put on the same object.
 */
#include "game/core/popup_setting.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/button_music.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPanelSize{860, 820};
constexpr Vec2 kSwitchSize{280, 120};
constexpr float kRowIconSize = 110;

// One face of a switch: its colour, its word and where its knob sits.
GameObject* SwitchFace(GameObject* parent, const char* name, const char* sprite, const char* word,
                       bool knobRight) {
    GameObject* face = PlaceUI(parent, name, {0, 0}, kSwitchSize);
    auto* image = face->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    // 140 - 62 = 78 to either side: on the right the knob spans 36 to 120, and the word's centre
    // moves to about -35, on the opposite side.
    const float knobX = (kSwitchSize.x / 2 - 62) * (knobRight ? 1 : -1);
    auto* knob = PlaceUI(face, "Knob", {knobX, 6}, {84, 84})->AddComponent<engine::Image>();
    knob->sprite = "switch_knob";
    knob->raycastTarget = false;
    AddLightLabel(face, "Word", word, {-knobX * 0.45f, 6}, {150, 80}, 50);
    return face;
}

// A row: the setting's icon and name on the left, its switch on the right.
ButtonMusic* AddSwitchRow(GameObject* panel, const char* name, const char* label, const char* icon,
                          float y, TypeMusic type) {
    GameObject* row = PlaceUI(panel, name, {0, y}, {720, 150});
    AddIcon(row, "Icon", icon, {-290, 0}, kRowIconSize)->raycastTarget = false;
    AddPanelText(row, "Label", label, {-90, 0}, {260, 100}, 60, true);

    // Across the 720-wide row the icon ends at -235, the label spans -220 to 40 and the switch 70
    // to 350.
    GameObject* toggle = PlaceUI(row, "Switch", {210, 0}, kSwitchSize);
    auto* hit = toggle->AddComponent<engine::Image>();
    hit->color.a = 0;  // only takes the pointer; the faces are drawn
    auto* music = toggle->AddComponent<ButtonMusic>();
    music->typeMusic = type;
    music->On = SwitchFace(toggle, "On", "button_green", "ON", true);
    music->Off = SwitchFace(toggle, "Off", "button_grey", "OFF", false);
    toggle->AddComponent<ButtonSoundClick>();
    auto* button = toggle->AddComponent<engine::Button>();
    // A type other than Sound gets the music handler, so a new kind of switch needs its own case
    // here.
    BindClick(button, music,
              type == TypeMusic::Sound ? &ButtonMusic::OnClickSound : &ButtonMusic::OnClickMusic);
    return music;
}

}  // namespace

void PopupSetting::ButtonClose() {
    // Hiding the object directly would skip the animation and leave statePP raised, holding back
    // the popups that wait for 0.
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

GameObject* BuildPopupSetting(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupSetting", "Settings", kPanelSize);
    GameObject* panel = parts.panel;
    // The row centres are 180 apart and the rows 150 high, which leaves a gap of 30.
    AddSwitchRow(panel, "RowSound", "Sound", "icon_sound_on", 150, TypeMusic::Sound);
    AddSwitchRow(panel, "RowMusic", "Music", "icon_music_on", -30, TypeMusic::Music);
    auto* setting = parts.popup->AddComponent<PopupSetting>();
    engine::Button* close = AddPrimaryButton(panel, "ButtonClose", "OK", {0, -250});
    BindClick(close, setting, &PopupSetting::ButtonClose);
    return parts.popup;
}

}  // namespace game
