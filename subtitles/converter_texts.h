#pragma once

#include <QString>
#include <QStringList>

// Fixed texts of the timing converter and the SAMI routines.
namespace corvelo::converter_texts {

// --- MicroDVD style tokens and the SubRip tags they stand for --------------------------------
// A MicroDVD style lasts to the end of its line: the closing tag has no token of its own
// (an empty token), so it is dropped on the way to MicroDVD and written at the end of every
// styled line on the way back.
inline const QString microdvd_token_1 = QStringLiteral("{y:i}");
inline const QString microdvd_token_2 = QString();
inline const QString subrip_tag_1 = QStringLiteral("<i>");
inline const QString subrip_tag_2 = QStringLiteral("</i>");

// --- SAMI ----------------------------------------------------------------------------------
// Line breaks, each replaced by "|" as written (case kept).
inline const QStringList sami_break_tags = {QStringLiteral("<br>"), QStringLiteral("<BR>"),
                                            QStringLiteral("<br/>"), QStringLiteral("<br />")};
inline const QString sami_space_entity = QStringLiteral("&nbsp;");
// Searched in the lower-cased line; the milliseconds follow it directly.
inline const QString sami_sync_tag = QStringLiteral("<sync start=");

// --- The window ----------------------------------------------------------------------------
inline const QStringList frame_rate_items = {
    QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23,976"), QStringLiteral("23,978"),
    QStringLiteral("24"), QStringLiteral("25"),  QStringLiteral("29,97"),  QStringLiteral("30")};
inline constexpr int frame_rate_default_index = 5; // "25"

} // namespace corvelo::converter_texts
