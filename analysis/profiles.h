#pragma once

// The option boxes that decide what an analysis looks for, and the five profiles of
// cboPerfil. The window binds its check boxes and its combo to one OptionsModel; quiet mode
// and the tests use the same model without a window.

#include "analysis/analysis_options.h"
#include "database/rebuild.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace corvelo {

// The 25 boxes, in the order of the two option groups.
enum class OptionBox {
    chkAO,
    chkPalavrasBrasileiras,
    chkPodeSerBr,
    chkUtilizacao3Pessoa,
    chkConfusaoCom,
    chkConstFrase,
    chkConverterSintaxe,
    cbPalavrasGerundio,
    chkErrosComuns,
    chkFaltaAcentuacao,
    chkIdiomaDiferente,
    chkOutrosErros,
    chkAcentosErrados,
    chkNrMisturadosLetras,
    chkRemoverEspacosEntreNr,
    chkSubstituirPeliculas,
    chkEspacosDesnecessarios,
    chkLineDetect,
    cbErrosPercent,
    chkErrosOCR,
    chkDdExterna,
    chkCalao,
    chkProfundo,
    chkTraduAuto,
    chkDicionario,
};
inline constexpr int option_box_count = 25;

struct OptionBoxInfo {
    OptionBox box;
    const char *name;    // control name (also its key in ProgramSettings::boxes)
    const char *caption; // text shown beside the box
    bool cleared;        // unticked by every profile before it ticks its own set
    bool hidden;         // shown only in advanced mode
    bool stored;         // kept in the settings file
};

// The boxes in OptionBox order.
const std::array<OptionBoxInfo, option_box_count> &option_boxes();
const OptionBoxInfo &option_box_info(OptionBox box);
// The box of a control name, or -1.
int option_box_index(const QString &name);

// cboPerfil's items.
enum ProfileIndex { profile_rapida = 0, profile_avancado, profile_correccao,
                    profile_acordo, profile_personalizada, profile_count };
QStringList profile_names();
// The boxes a profile ticks after the cleared ones were unticked (none for "Personalizada").
QList<OptionBox> profile_boxes(int profile_index);

// The option state: 25 booleans, the profile index and deep_check.
//
// A change of a box, from the user or from code, runs the box's click handler, as a check box
// does; the handler switches the profile to "Personalizada" and writes the settings, but only
// while the model is ready (the window has started up). Applying a profile clears that state
// while it sets the boxes and sets it afterwards, so a profile never counts as a manual change;
// anything else after start-up does.
class OptionsModel {
public:
    // guardar_ini: writes the whole settings file (the window/start-up installs it).
    std::function<void()> write_settings;
    // Told of every change of a box's state / of the profile index (the window mirrors them).
    std::function<void(OptionBox box, bool checked)> box_changed;
    std::function<void(int index)> profile_index_changed;

    bool box(OptionBox b) const { return boxes_[static_cast<int>(b)]; }
    int profile_index() const { return profile_index_; }
    bool deep_check() const { return deep_check_; }
    // Whether box changes count as the user's (see above); false until start-up sets it.
    bool ready() const { return ready_; }
    void set_ready(bool on) { ready_ = on; }

    // Sets a box; when its state changes, its click handler runs (see above).
    void set_box(OptionBox b, bool checked);
    // Sets the index only (the settings reader at start-up); does not apply the profile.
    void set_profile_index(int index);

    // perfil: applies the profile whose index is held, then writes the settings once.
    void perfil();
    // cboPerfilChange without the window's part: sets the index and applies it.
    void choose_profile(int index);
    // Desmarcar_Perfil_Todos: unticks the 23 cleared boxes.
    void Desmarcar_Perfil_Todos();
    // The manual-change step of every click handler.
    void perfil_click_manual();

    // The stored boxes by control name (for the settings file), and loading them back
    // (start-up: the model is not ready then, so nothing switches or writes).
    QHash<QString, bool> stored_boxes() const;
    void load_stored_boxes(const QHash<QString, bool> &boxes);

    // The snapshot a run takes when it starts, and what the post-pass reads when it runs.
    AnalysisOptions snapshot(bool ignore_curly_tags, bool ignore_angle_tags) const;
    PostPassOptions post_pass_options() const;
    // The category boxes the rebuild reads when "Examinar" is pressed.
    DatabaseCategoryBoxes category_boxes() const;

private:
    void click_handler(OptionBox b);

    std::array<bool, option_box_count> boxes_{};
    int profile_index_ = profile_rapida;
    bool deep_check_ = false;
    bool ready_ = false;
};

} // namespace corvelo
