/*
 * Shows a text modally and, when the print button is pressed, sends it one of three ways: through
 * a report template, back to a caller that prints by itself, or to an installed print function.
 * ExecutarShowMemo stores the printer kind, the template and the confirm flag that BtImprimeClick
 * reads later, so the choice is fixed before the window appears. The print function sits in one
 * slot shared by the whole program, which stays empty until DefineImpressaoTextoViewer fills it.
 */
#include "reports/gui/FrmShowMemo.h"

#include <QFile>
#include <QPlainTextEdit>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBanco.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpComum.h"

namespace {
// The slot is a local static, built on first use, so an installer that runs during program
// start-up still finds it ready.
ImpressaoTextoViewer& impressao() {
  static ImpressaoTextoViewer f;
  return f;
}
}  // namespace

void DefineImpressaoTextoViewer(ImpressaoTextoViewer f) { impressao() = std::move(f); }

TShowMemoForm::TShowMemoForm(QWidget* owner) : TForm(owner) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  kv::Eventos(BtSaida)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(BtImprime)->OnClick = [this](QObject* s) { BtImprimeClick(s); };
  kv::Eventos(Memo)->OnKeyPress = [this](QObject* s, QChar& k) { MemoKeyPress(s, k); };
  preimp::LigaCorEntrada(Memo);
  // Closing only hides the form; the object stays alive for its creator once ShowModal returns.
  OnClose = [](QObject*, TCloseAction& a) { a = caHide; };
  // A right click on the title and printer bars, the memo or a button opens its
  // help topic.
  AjudaNoCliqueDireito({PnTopo, PnRodape, Memo, BtImprime, BtSaida});
  AjustaResolucao(this);
}

void TShowMemoForm::ExecutarShowMemo(const QStringList* Memo_, const QString& Arquivo, const QString& Alinhamento,
                                     const QString& Titulo, const QString& TipoImpressora, const QString& Modelo,
                                     const QString&, const QString& SoConfirma) {
  tipo_ = TipoImpressora;
  modelo_ = Modelo;
  soConfirma_ = SoConfirma;
  LbImpressora->setText(showmemo::RotuloImpressora(TipoImpressora, Modelo));
  if (Titulo.isEmpty()) {
    PnRodape->hide();
    BtImprime->setEnabled(false);
  }
  SetCaption(Titulo);
  LbExibeRelatorio->setText(Titulo);
  // The multiplication comes first because 80 / 100 in integers is 0; a screen 768 high gives
  // 61440 / 100 = 614.
  PnMemo->setMinimumHeight(Screen->Height() * 80 / 100);
  resize(width(), Screen->Height() * 80 / 100);
  if (Alinhamento == QLatin1String("C")) Memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  else if (Alinhamento == QLatin1String("E")) Memo->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));
  // Given lines win over the file. A file that can't be opened raises no message, and the memo
  // keeps the text it had.
  if (Memo_) {
    Memo->setPlainText(Memo_->join(QLatin1Char('\n')));
  } else {
    QFile f(CaminhoPrograma(QStringLiteral("\\txt\\") + Arquivo));
    if (f.open(QIODevice::ReadOnly)) Memo->setPlainText(QString::fromUtf8(f.readAll()));
  }
  ShowModal();
}

void TShowMemoForm::BtImprimeClick(QObject*) {
  // The template is tested before the confirm flag, so with both set the report is run.
  if (showmemo::UsaModelo(modelo_)) {
    AtivaModuloFastReport(QStringLiteral("1"));
    TZQuery* q = DbFrp->Zq(1);
    // IsEmpty is read only after a successful opening. A missing connection, a failed query and an
    // empty result end in the same message, and each way out switches the report module back with
    // "0".
    const bool aberto = KvDb && AbreConsulta(q, &KvDb->Rede, showmemo::SqlTextoModelo(Memo->toPlainText()));
    if (!aberto || q->IsEmpty()) {
      AtivaModuloFastReport(QStringLiteral("0"));
      MostraMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    } else {
      ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), modelo_, Variaveis->EmpresaRazaoSocial, QString(), QString(),
                           1, QString(), QStringLiteral("P"));
      AtivaModuloFastReport(QStringLiteral("0"));
    }
    Close();
    return;
  }
  if (soConfirma_ == QLatin1String("S")) {
    Close();
    return;
  }
  const QStringList linhas = Memo->toPlainText().split(QLatin1Char('\n'));
  // This path leaves the viewer open after printing, unlike the template and confirm paths.
  if (impressao()) impressao()(showmemo::CaminhoImpressao(tipo_), tipo_, linhas);
  else
    GravaLog(QStringLiteral("FrmShowMemo"), QStringLiteral("Impressão de texto sem impressora de recibos instalada"));
}

void TShowMemoForm::MemoKeyPress(QObject*, QChar& Key) {
  if (Key == QChar(27)) {
    // Clearing the key keeps the Escape character from going on to the memo.
    Key = QChar();
    Close();
  }
}
