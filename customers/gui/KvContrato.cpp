/*
 * Runs the contract window: the chosen list line decides whether a sale number is asked for, and
 * the confirm button checks the input, opens the model's queries into the report's numbered slots
 * and starts the report on the model's template. The customer is read once, before the window is
 * shown, and the later steps work from that copy. Model 4 takes its own path: it needs a sale
 * found by number, where the other models need clause text. AbreContrato wraps all this in
 * minimising and restoring the calling window.
 */
#include "customers/gui/KvContrato.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosContrato.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

TKelvorContrato::TKelvorContrato(QWidget* owner) : TForm(owner, QStringLiteral("KelvorContrato")) {
  setupUi(this);
  SetPosition(poScreenCenter);
  EscFechaModal = true;
  CbTipoListagem->addItems(ItensContrato(&KvDb->Rede));
  CbTipoListagem->setCurrentIndex(0);
  connect(CbTipoListagem, &QComboBox::currentIndexChanged, this, kv::protegido([this](int) { CbTipoListagemClick(); }));
  connect(BtSiga, &QPushButton::clicked, this, kv::protegido([this](bool) { BtSigaClick(); }));
  connect(BtDefineImpressora, &QPushButton::clicked, this, kv::protegido([](bool) { AbreEscolhaImpressora(); }));
  connect(BtSaida, &QPushButton::clicked, this, kv::protegido([this](bool) { Close(); }));
  DocumentoNumero->setVisible(false);
  LbDocumento->setVisible(false);
  // textEdited comes from typing and not from setText, so writing the upper-case text back does
  // not call this again. setText leaves the cursor at the end, hence the saved position.
  connect(DocumentoNumero, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t == t.toUpper()) return;
    const int p = DocumentoNumero->cursorPosition();
    DocumentoNumero->setText(t.toUpper());
    DocumentoNumero->setCursorPosition(p);
  });
  OnShow = [this](QObject*) { CbTipoListagem->setFocus(); };
}

void TKelvorContrato::AtivarContrato(const QString& Recno) {
  Cliente = LeClienteContrato(Recno, &KvDb->Rede);
  CbTipoListagemClick();
  ShowModal();
}

void TKelvorContrato::CbTipoListagemClick() {
  // Model 4 is told by the line's text and not by its index, so the order of the lines may change
  // without touching this test.
  const bool quatro = CbTipoListagem->currentText().contains(QStringLiteral("4 -"));
  LbDocumento->setVisible(quatro);
  DocumentoNumero->setVisible(quatro);
  if (quatro) DocumentoNumero->setText(UltimoDocumentoContrato(Cliente.Fantasia, EmpresaLogada, &KvDb->Rede));
}

void TKelvorContrato::BtSigaClick() {
  const int modelo = ModeloDaLinhaContrato(CbTipoListagem->currentText());
  // A line that maps to no model ends the click without a message.
  if (modelo == 0) return;
  const auto recusa = [](const QString& t, QWidget* foco) {
    MostraMensagem(t, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (foco) foco->setFocus();
  };
  VendaContrato doc;
  if (modelo != 4) {
    if (ClausulasContrato(modelo, &KvDb->Rede).trimmed().isEmpty())
      return recusa(RecusaClausulasContrato(modelo, ApelidoLogado), CbTipoListagem);
  } else {
    if (DocumentoNumero->text().trimmed().isEmpty())
      return recusa(ApelidoLogado + QStringLiteral(", necessário preencher campo documento !!!"), DocumentoNumero);
    // The sale of the number in the company the workstation works for.
    doc = AchaDocumentoContrato(DocumentoNumero->text().trimmed(), Cliente.Fantasia, EmpresaLogada, &KvDb->Rede);
    if (!doc.Achado) {
      const QString t = ApelidoLogado + QStringLiteral(", documento não encontrado em movimentação de estoque  !!!");
      GravaLog(QStringLiteral("Contrato"), t);
      return recusa(t, DocumentoNumero);
    }
    // From here the field shows the number as the sale that was found carries it.
    DocumentoNumero->setText(doc.Numero);
  }
  const QString terciario = DocumentoTerciarioContrato(Cliente.Cgc);
  const TWindowState antes = WindowState();
  SetWindowState(wsMinimized);
  RegistraModelosContrato();
  AtivaModuloFastReport(QStringLiteral("1"));
  // The destructor undoes the minimising and the report module's switch on each way out below, an
  // exception included. A window that was maximised comes back maximised; one that was already
  // minimised comes back normal, so it is not left out of sight.
  struct Restaura {
    TKelvorContrato* f;
    TWindowState e;
    ~Restaura() {
      AtivaModuloFastReport(QStringLiteral("0"));
      f->SetWindowState(e == wsMinimized ? wsNormal : e);
    }
  } restaura{this, antes};
  const QList<ConsultaContrato> c = ConsultasContrato(modelo, Cliente, doc);
  const int n = modelo == 4 ? 5 : 3;
  // Query i goes to slot i + 1, so c[0] fills slot 1. Model 4 uses c[0] to c[4]; the others use
  // c[0] to c[2] and hold c[3] back for the logo case below.
  for (int i = 0; i < n; ++i) AbreConsultaFast(i + 1, &KvDb->Rede, c[i].Sql, c[i].Parametros);
  if (modelo != 4) {
    // Slot 3 supplies the logo. With no row there, or a blank "logomarca", the same slot is opened
    // again with the fourth query.
    TZQuery* emp = DbFrp->Zq(3);
    if (emp->IsEmpty() || emp->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty())
      AbreConsultaFast(3, &KvDb->Rede, c[3].Sql, c[3].Parametros);
  }
  const QString cabecalho = modelo == 1 ? CabecalhoContrato(&KvDb->Rede) : QString();
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ArquivoModeloContrato(modelo, cabecalho), NomeEmpresa,
                       CidadeEmpresa + QStringLiteral(", ") + DataExtenso(AgoraServidor().Data), terciario, 1,
                       QString(), QString(), CbTipoListagem);
}

void AbreContrato(QWidget* Chamador, const QString& Recno) {
  QWidget* janela = Chamador ? Chamador->window() : nullptr;
  const bool maximizada = janela && janela->isMaximized();
  if (janela) janela->showMinimized();
  auto* f = new TKelvorContrato(janela);
  f->setAttribute(Qt::WA_DeleteOnClose);
  // This returns once the modal window is closed, so the caller is restored after the contract is
  // finished with. The window deletes itself on closing and f must not be used past this point.
  f->AtivarContrato(Recno);
  if (janela) {
    if (maximizada)
      janela->showMaximized();
    else
      janela->showNormal();
    janela->activateWindow();
  }
}
