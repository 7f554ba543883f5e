/*
 * Keeps the on/off state of the analysis option boxes and the profile that chose them. It turns
 * that state into the option sets each pass reads. Every change to a box goes through set_box,
 * which reports the change and, unless perfil is applying a profile, switches the profile to
 * profile_personalizada and writes the settings. The order of box_table is the order of the
 * OptionBox values: option_box_info looks up a box by its numeric value.
 */
#include "analysis/profiles.h"

#include "analysis/analysis_texts.h"

namespace corvelo {

namespace {

using B = OptionBox;

// Each row is the box, its settings name, its label and three flags; Desmarcar_Perfil_Todos reads
// the cleared flag and stored_boxes and load_stored_boxes read the stored flag. A row out of enum
// order makes option_box_info return another box's row.
const std::array<OptionBoxInfo, option_box_count> box_table = {{
    {B::chkAO, "chkAO", "Acordo Ortográfico", true, false, true},
    {B::chkPalavrasBrasileiras, "chkPalavrasBrasileiras", "Palavras brasileiras", true, false, true},
    {B::chkPodeSerBr, "chkPodeSerBr", "Pode ser brasileiro", true, false, true},
    {B::chkUtilizacao3Pessoa, "chkUtilizacao3Pessoa", "Utilização da 3ª pessoa", true, false, true},
    {B::chkConfusaoCom, "chkConfusaoCom", "Confusão com", true, false, true},
    {B::chkConstFrase, "chkConstFrase", "Construção da frase", true, false, true},
    {B::chkConverterSintaxe, "chkConverterSintaxe", "Conversão de sintaxe", true, false, true},
    {B::cbPalavrasGerundio, "cbPalavrasGerundio", "Palavras no &gerúndio", true, false, true},
    {B::chkErrosComuns, "chkErrosComuns", "E&rros mais comuns", true, false, true},
    {B::chkFaltaAcentuacao, "chkFaltaAcentuacao", "&Falta de acentuação", true, false, true},
    {B::chkIdiomaDiferente, "chkIdiomaDiferente", "&Idioma diferente", true, false, true},
    {B::chkOutrosErros, "chkOutrosErros", "Outros Erros", true, false, true},
    {B::chkAcentosErrados, "chkAcentosErrados", "Procurar acentos errados", true, false, true},
    {B::chkNrMisturadosLetras, "chkNrMisturadosLetras", "Procurar números misturados com letras", true, false, true},
    {B::chkRemoverEspacosEntreNr, "chkRemoverEspacosEntreNr", "Remover espaços entre números", true, false, true},
    {B::chkSubstituirPeliculas, "chkSubstituirPeliculas", "Substituir duplos ' por \"", true, false, true},
    {B::chkEspacosDesnecessarios, "chkEspacosDesnecessarios", "Detectar espaços em branco desnecessarios", true, false, true},
    {B::chkLineDetect, "chkLineDetect", "Legendas com mais de 2 linhas", true, false, true},
    {B::cbErrosPercent, "cbErrosPercent", "Erros na %", true, false, true},
    {B::chkErrosOCR, "chkErrosOCR", "Erros OCR", true, false, true},
    {B::chkDdExterna, "chkDdExterna", "DB externa", true, false, true},
    {B::chkCalao, "chkCalao", "Calão", false, false, true},
    {B::chkProfundo, "chkProfundo", "Profundo", false, true, false},
    {B::chkTraduAuto, "chkTraduAuto", "Tradução Auto", true, true, false},
    {B::chkDicionario, "chkDicionario", "Dicionário", true, true, true},
}};

} // namespace

const std::array<OptionBoxInfo, option_box_count> &option_boxes() { return box_table; }

// The index is the enum's numeric value, so this needs box_table rows in enum order.
const OptionBoxInfo &option_box_info(OptionBox box) { return box_table[static_cast<int>(box)]; }

// Linear search by the settings name, compared exactly; an unknown name gives -1.
int option_box_index(const QString &name)
{
    for (int i = 0; i < option_box_count; ++i)
        if (name == QLatin1String(box_table[i].name))
            return i;
    return -1;
}

QStringList profile_names()
{
    QStringList names;
    for (const char *n : texts::profile_names)
        names << QString::fromUtf8(n);
    return names;
}

// Boxes that a profile turns on after perfil has cleared the others. profile_personalizada and any
// unknown index fall to default and turn nothing on, so such a profile only clears.
QList<OptionBox> profile_boxes(int profile_index)
{
    switch (profile_index) {
    case profile_rapida:
        return {B::chkPalavrasBrasileiras};
    case profile_avancado:
        return {B::chkPalavrasBrasileiras, B::cbPalavrasGerundio, B::chkPodeSerBr, B::chkConfusaoCom,
                B::chkConstFrase, B::chkUtilizacao3Pessoa, B::chkConverterSintaxe};
    case profile_correccao:
        return {B::chkOutrosErros, B::chkErrosComuns, B::chkFaltaAcentuacao, B::chkAcentosErrados,
                B::chkNrMisturadosLetras, B::chkRemoverEspacosEntreNr, B::chkSubstituirPeliculas,
                B::chkEspacosDesnecessarios, B::chkLineDetect, B::cbErrosPercent, B::chkErrosOCR};
    case profile_acordo:
        return {B::chkAO};
    default:
        return {};
    }
}

// An unchanged state returns at once, so neither callback fires and the profile is not switched.
void OptionsModel::set_box(OptionBox b, bool checked)
{
    bool &state = boxes_[static_cast<int>(b)];
    if (state == checked)
        return;
    state = checked;
    if (box_changed)
        box_changed(b, checked);
    // Runs after box_changed, so a listener sees the new state before the profile may switch.
    click_handler(b);
}

void OptionsModel::click_handler(OptionBox b)
{
    // deep_check_ follows this box only through here, so post_pass_options sees the box as last
    // set through set_box.
    if (b == B::chkProfundo)
        deep_check_ = box(B::chkProfundo);
    perfil_click_manual();
}

void OptionsModel::set_profile_index(int index)
{
    if (index == profile_index_)
        return;
    profile_index_ = index;
    if (profile_index_changed)
        profile_index_changed(index);
}

// ready_ stays false while the boxes are cleared and set, so perfil_click_manual does not turn
// these changes into profile_personalizada. The settings are then written once at the end instead
// of after each box.
void OptionsModel::perfil()
{
    ready_ = false;
    Desmarcar_Perfil_Todos();
    for (OptionBox b : profile_boxes(profile_index_))
        set_box(b, true);
    ready_ = true;
    if (write_settings)
        write_settings();
}

// perfil runs even when the index is unchanged, so choosing the current profile again puts its
// boxes back.
void OptionsModel::choose_profile(int index)
{
    set_profile_index(index);
    perfil();
}

// Only rows with the cleared flag are unchecked; the other boxes keep their state through a
// profile change.
void OptionsModel::Desmarcar_Perfil_Todos()
{
    for (const OptionBoxInfo &info : box_table)
        if (info.cleared)
            set_box(info.box, false);
}

void OptionsModel::perfil_click_manual()
{
    // Skipped while perfil applies a profile; otherwise any change by hand marks the profile as
    // personal.
    if (!ready_)
        return;
    set_profile_index(profile_personalizada);
    if (write_settings)
        write_settings();
}

QHash<QString, bool> OptionsModel::stored_boxes() const
{
    QHash<QString, bool> out;
    for (const OptionBoxInfo &info : box_table)
        if (info.stored)
            out.insert(QString::fromLatin1(info.name), box(info.box));
    return out;
}

// Names missing from the hash leave their box as it is. Each loaded value goes through set_box, so
// when ready_ is set every box that changes switches the profile and writes the settings.
void OptionsModel::load_stored_boxes(const QHash<QString, bool> &stored)
{
    for (const OptionBoxInfo &info : box_table) {
        if (!info.stored)
            continue;
        const auto it = stored.constFind(QString::fromLatin1(info.name));
        if (it != stored.constEnd())
            set_box(info.box, it.value());
    }
}

// The tag flags come from the caller, not from a box. chkErrosOCR and chkTraduAuto also appear in
// category_boxes, so one box feeds both passes.
AnalysisOptions OptionsModel::snapshot(bool ignore_curly_tags, bool ignore_angle_tags) const
{
    AnalysisOptions o;
    o.chkDicionario = box(B::chkDicionario);
    o.chkEspacosDesnecessarios = box(B::chkEspacosDesnecessarios);
    o.chkErrosOCR = box(B::chkErrosOCR);
    o.chkTraduAuto = box(B::chkTraduAuto);
    o.chkLineDetect = box(B::chkLineDetect);
    o.chkRemoverEspacosEntreNr = box(B::chkRemoverEspacosEntreNr);
    o.chkNrMisturadosLetras = box(B::chkNrMisturadosLetras);
    o.chkAcentosErrados = box(B::chkAcentosErrados);
    o.chkSubstituirPeliculas = box(B::chkSubstituirPeliculas);
    o.cbErrosPercent = box(B::cbErrosPercent);
    o.ignore_curly_tags = ignore_curly_tags;
    o.ignore_angle_tags = ignore_angle_tags;
    return o;
}

PostPassOptions OptionsModel::post_pass_options() const
{
    PostPassOptions o;
    o.chkOutrosErros = box(B::chkOutrosErros);
    o.chkTraduAuto = box(B::chkTraduAuto);
    // Taken from deep_check_ rather than from box(B::chkProfundo); the two agree as long as
    // chkProfundo only changes through set_box.
    o.deep_check = deep_check_;
    return o;
}

DatabaseCategoryBoxes OptionsModel::category_boxes() const
{
    DatabaseCategoryBoxes c;
    c.chkConverterSintaxe = box(B::chkConverterSintaxe);
    c.chkConstFrase = box(B::chkConstFrase);
    c.chkPalavrasBrasileiras = box(B::chkPalavrasBrasileiras);
    c.cbPalavrasGerundio = box(B::cbPalavrasGerundio);
    c.chkPodeSerBr = box(B::chkPodeSerBr);
    c.chkErrosOCR = box(B::chkErrosOCR);
    c.chkConfusaoCom = box(B::chkConfusaoCom);
    c.chkErrosComuns = box(B::chkErrosComuns);
    c.chkCalao = box(B::chkCalao);
    c.chkUtilizacao3Pessoa = box(B::chkUtilizacao3Pessoa);
    c.chkIdiomaDiferente = box(B::chkIdiomaDiferente);
    c.chkFaltaAcentuacao = box(B::chkFaltaAcentuacao);
    c.chkTraduAuto = box(B::chkTraduAuto);
    c.chkDdExterna = box(B::chkDdExterna);
    c.chkAO = box(B::chkAO);
    return c;
}

} // namespace corvelo
