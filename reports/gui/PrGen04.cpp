/*
 * Lays out a letter as one detail band, with a top picture, a free text and a bottom picture,
 * above a credit line in the footer. Both pictures come from a single settings record, which the
 * constructor loads through FormCreate and which stays open until the form closes.
 */
#include "reports/gui/PrGen04.h"

#include "reports/PrGenRegras.h"
#include "reports/gui/PrGenComum.h"
#include "reports/gui/PreImpNw.h"

using namespace prgen;

TPapelTimbrado::TPapelTimbrado() : TForm(nullptr, QStringLiteral("PapelTimbrado")) {
  SetCaption(QStringLiteral("PapelTimbrado"));
  PrPapelTimbrado = std::make_unique<TRLReport>(QStringLiteral("PrPapelTimbrado"));
  PrPapelTimbrado->Font = fonte(10);
  const double w = PrPapelTimbrado->LarguraUtil();
  // The text's band prints once: the letter of the current record.
  RLBand1 = new TRLBand(PrPapelTimbrado.get(), btDetail, QStringLiteral("RLBand1"));
  RLBand1->Height = 200;
  QrTopo = poe(new TRLDBImage(RLBand1, QStringLiteral("QrTopo")), 0, 0, w, 90);
  QrTopo->DataSource = &DsConfigCalimo;
  QrTopo->DataField = QStringLiteral("sindicatologotop");
  QrTopo->Stretch = QrTopo->Proportional = true;
  RlTexto = poe(new TRLMemo(RLBand1, QStringLiteral("RlTexto")), 0, 96, w, 14);
  // The Top of 110 is only a starting value; the handler below replaces it. A text needing 300
  // units puts the picture at 96 + 300 + 6 = 402.
  QrRodape = poe(new TRLDBImage(RLBand1, QStringLiteral("QrRodape")), 0, 110, w, 90);
  QrRodape->DataSource = &DsConfigCalimo;
  QrRodape->DataField = QStringLiteral("sindicatologobot");
  QrRodape->Stretch = QrRodape->Proportional = true;
  // The bottom picture follows the text, however long it is.
  RLBand1->BeforePrint = [this](TRLBand*, bool&) { QrRodape->Top = RlTexto->Top + RlTexto->AlturaNecessaria() + 6; };
  RLBand2 = new TRLBand(PrPapelTimbrado.get(), btFooter, QStringLiteral("RLBand2"));
  RLBand2->Height = 12;
  RLLabel1 = rotulo(RLBand2, QStringLiteral("RLLabel1"), LinhaCredito(), 0, 1, w, 6);
  RLLabel1->SetFont(fonte(6, false, QStringLiteral("Tahoma")));
  RLLabel1->Alignment = kv::rel::Alinhamento::Direita;
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(this);
}

// Clears the global pointer only if it still refers to this report, so another form's current
// report is left alone.
TPapelTimbrado::~TPapelTimbrado() {
  if (RelatorioAtual == PrPapelTimbrado.get()) RelatorioAtual = nullptr;
}

void TPapelTimbrado::FormCreate(QObject*) {
  // Without a connection the query isn't opened here.
  if (KvDb)
    AbreConsulta(&ConfigCalimo, &KvDb->Rede,
                 QStringLiteral("select sindicatologotop,sindicatologobot from configcalimo limit 0,1"));
  new TPreImprimeNovo();
}

// caFree hands the form's deletion to the closing itself, so callers must not use their pointer
// afterwards.
void TPapelTimbrado::FormClose(QObject*, TCloseAction& Action) {
  ConfigCalimo.Close();
  Action = caFree;
}
