/*
 * Edits the default folders, the file extensions and one switch, and checks them before OK closes
 * the dialog. Opening fills the controls through the base class, while accept replaces the base
 * version: it saves the controls into the members, tests these against a list of rules, and
 * reports the first broken one.
 */
#include "converter/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include "converter/dialogs/form_rows.h"
#include "converter/dialogs/resources.h"

namespace {

constexpr int kInputFolder = 1022;
constexpr int kBrowseInput = 1023;
constexpr int kOutputFolder = 1024;
constexpr int kBrowseOutput = 1025;
constexpr int kSingleOnly = 1026;
constexpr int kObsExtension = 1028;
constexpr int kNavExtension = 1029;

// One check: whether it failed, the index of its message in StringTable, and the control that gets
// the focus.
struct Rule {
    bool broken;
    int message;
    int control;
};

}  // namespace

COptionsDlg::COptionsDlg(QWidget* parent) : CExchangeDialog("Options", parent) {
    using converter::add_row;
    using converter::make_button;
    auto* form = new QFormLayout(this);
    add_row(*form, "&Input folder:", WithId(kInputFolder, new QLineEdit), make_button(kBrowseInput, "Browse..."));
    add_row(*form, "O&utput folder:", WithId(kOutputFolder, new QLineEdit), make_button(kBrowseOutput, "Browse..."));
    form->addRow("O&bservation extension:", WithId(kObsExtension, new QLineEdit));
    form->addRow("&Navigation extension:", WithId(kNavExtension, new QLineEdit));
    form->addRow("", WithId(kSingleOnly, new QCheckBox("&Single frequency only")));
    form->addRow(MakeButtons());
    setMinimumWidth(70 * fontMetrics().averageCharWidth());
}

void COptionsDlg::DoDataExchange(CDataExchange& exchange) {
    exchange.Text(kInputFolder, input_folder);
    exchange.Text(kOutputFolder, output_folder);
    exchange.Text(kObsExtension, obs_extension);
    exchange.Text(kNavExtension, nav_extension);
    exchange.Check(kSingleOnly, single_only);
}

void COptionsDlg::accept() {
    CDataExchange exchange{*this, true};
    // The rules below read the members, so the controls must be saved first.
    DoDataExchange(exchange);
    // The order decides which message appears. Two empty extensions are also equal, but are
    // reported as missing because those rules come earlier.
    for (const Rule& rule : {Rule{input_folder.isEmpty(), IDS_FOLDER_MISSING, kInputFolder},
                             Rule{output_folder.isEmpty(), IDS_FOLDER_MISSING, kOutputFolder},
                             Rule{obs_extension.isEmpty(), IDS_EXTENSION_MISSING, kObsExtension},
                             Rule{nav_extension.isEmpty(), IDS_EXTENSION_MISSING, kNavExtension},
                             Rule{obs_extension == nav_extension, IDS_EXTENSIONS_EQUAL, kObsExtension}}) {
        // Leaves before done(), so the dialog stays open with the control selected.
        if (rule.broken) return exchange.Fail(rule.control, StringTable()[rule.message]);
    }
    // Calls done directly, since the accept of the base class would run a second saving pass.
    done(Accepted);
}
