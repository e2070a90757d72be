/*
 * One table drives both the form and the exchange of data. Each row ties a control number to a
 * label, a member of the header settings and a length limit; the constructor makes a line edit
 * from it, and DoDataExchange finds that edit by number.
 */
#include "converter/dialogs/details_dialog.h"

#include <array>

#include <QFormLayout>
#include <QLineEdit>

#include "converter/dialogs/controls.h"

namespace {

using Settings = converter::CRinexObsHeaderSettings;

struct Detail {
    int id;
    const char* label;
    std::string Settings::*text;
    int max_length;
};

constexpr std::array<Detail, 9> kDetails = {{
    {1017, "&Agency:", &Settings::agency, 40},
    {1015, "O&bserver:", &Settings::observer, 20},
    {1022, "A&ntenna number:", &Settings::antenna_number, 20},
    {1023, "Antenna &type:", &Settings::antenna_type, 20},
    {1021, "Marker n&umber:", &Settings::marker_number, 20},
    {1020, "&Marker name:", &Settings::marker_name, 60},
    {1016, "&Receiver number:", &Settings::receiver_number, 20},
    {1018, "Receiver t&ype:", &Settings::receiver_type, 20},
    {1019, "Receiver &version:", &Settings::receiver_version, 20},
}};

}  // namespace

CDetailsDlg::CDetailsDlg(QWidget* parent) : CExchangeDialog("Header Details", parent) {
    auto* form = new QFormLayout(this);
    for (const Detail& detail : kDetails) form->addRow(detail.label, WithId(detail.id, new QLineEdit));
    form->addRow(MakeButtons());
    setMinimumWidth(60 * fontMetrics().averageCharWidth());
}

void CDetailsDlg::DoDataExchange(CDataExchange& exchange) {
    // After a refused text Latin1Text returns at once for the remaining rows, so one message
    // appears per pass; the rows before it are already stored.
    for (const Detail& detail : kDetails) exchange.Latin1Text(detail.id, settings.*detail.text, detail.max_length);
}
