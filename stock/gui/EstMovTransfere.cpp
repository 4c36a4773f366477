/*
 * Transfers a movement to another company: the window takes company, customer, supplier and CFOP,
 * and the transfmov functions check the request and carry it out. MostraTransferencia runs prepara
 * and then the modal window; prepara keeps the source's type, company and recno, which pedido()
 * later joins with the fields into one request. TransfereSigaClick passes that request through
 * ChecaCampos, ChecaProdutosEGrades and Transfere, in this order, and stops at the first refusal.
 * What Transfere returns stays in Resultado, so the caller can read it once the modal window has
 * ended.
 */
#include "stock/gui/EstMovTransfere.h"

#include <QApplication>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/gui/KvOciosoTela.h"
#include "stock/EstMovDb_Interno.h"

TEstoqueMovimentoTransferencia::TEstoqueMovimentoTransferencia(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueMovimentoTransferencia")), sessao_(Sessao) {
  setupUi(this);
  BtSiga->OnClick = [this](QObject*) { TransfereSigaClick(); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  BtSaida->SetCancel(true);
  kv::Eventos(CbEmpresaTransfere)->OnChange = [this](QObject*) { CbEmpresaTransfereChange(); };
  kv::Eventos(EdClienteSaida)->OnExit = [this](QObject*) { saidaLookup(EdClienteSaida, "cliente"); };
  kv::Eventos(EdFornecedorEntrada)->OnExit = [this](QObject*) { saidaLookup(EdFornecedorEntrada, "fornec"); };
  kv::Eventos(Captura1)->OnClick = [this](QObject*) {
    AbreAjudaF3(QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("Fantasia"), QString(), QString(),
                QStringLiteral("Tabela de Clientes"), 450, 0, 0, 450, nullptr, QStringLiteral("Fantasia"), QString(),
                EdClienteSaida, QString(), true, QString(), QStringLiteral("aeivercliente"));
  };
  kv::Eventos(LbFornecedorEntrada)->OnClick = [this](QObject*) {
    AbreAjudaF3(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("fantasia"), QString(), QString(),
                QStringLiteral("Tabela de Fornecedor"), 450, 0, 0, 450, nullptr, QStringLiteral("fantasia"), QString(),
                EdFornecedorEntrada);
  };
  // An open nature drops the list of the natures under it.
  kv::Eventos(CfopTransfere)->OnEnter = [this](QObject*) {
    if (CfopTransfere->isReadOnly()) return;
    const QPoint p = CfopTransfere->mapToGlobal(QPoint(0, CfopTransfere->height()));
    MostraComboF3(QStringLiteral("natureza"), QStringLiteral("rede"), QStringLiteral("codigo"), QString(),
                  qMax(CfopTransfere->width(), 160), p.x(), p.y(), CfopTransfere->height() * 8, CfopTransfere, false,
                  nullptr, 0, CfopTransfere->nextInFocusChain());
  };
  Etapa->SetKind(gkPie);
  PnProgresso->setVisible(false);
  // The company pairs and their CFOPs are read once, here; CbEmpresaTransfereChange searches this
  // list at every change of company.
  pares_ = transfmov::LeParesCfop(sessao_.Rede());
  AjustaResolucao(this);
  adjustSize();  // the window takes the size of its panel
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
}

void TEstoqueMovimentoTransferencia::prepara(const QString& Tipo, const QString& Empresa, const QString& Recno) {
  // Set before anything else because CbEmpresaTransfereChange, called at the end, looks the CFOP
  // up with empresa_.
  tipo_ = Tipo;
  empresa_ = Empresa;
  recno_ = Recno;
  const estmovdb::LinhaLida cab = estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select cliente from venda where recno=:r"),
                                                    {{QStringLiteral("r"), Recno}});
  const QStringList empresas = transfmov::EmpresasDestino(sessao_.Base, sessao_.EmpresasGrupo, Empresa);
  const bool entrada = transfmov::TipoDeEntrada(Tipo);
  // Clearing and refilling a combo moves its current index. With the signals blocked the change
  // handler does not run on a half-filled list; it is called once, by hand, when everything is in
  // place.
  CbEmpresaTransfere->blockSignals(true);
  CbEmpresaTransfere->clear();
  CbEmpresaEntrada->clear();
  CbEmpresaEntrada->addItem(QString());
  CbEmpresaEntrada->addItems(empresas);
  if (entrada) {
    // The goods leave the source's own company.
    CbEmpresaTransfere->addItem(Empresa);
    CbEmpresaTransfere->setEnabled(false);
  } else {
    // The blank first entry leaves the destination unchosen until the user picks one, so no
    // company is taken by default.
    CbEmpresaTransfere->addItem(QString());
    CbEmpresaTransfere->addItems(empresas);
    CbEmpresaTransfere->setEnabled(true);
    LbEmpresaOrigem->setText(QStringLiteral("Empresa destino"));
    Captura1->setText(QStringLiteral("Cliente destino"));
  }
  CbEmpresaTransfere->blockSignals(false);
  for (QWidget* w : std::initializer_list<QWidget*>{CbEmpresaEntrada, LbEmpresaEntrada, EdFornecedorEntrada,
                                                     LbFornecedorEntrada})
    w->setVisible(entrada);
  EdClienteSaida->setText(cab.Texto("cliente"));
  EdFornecedorEntrada->setText(cab.Texto("cliente"));
  CbEmpresaTransfereChange();
}

void TEstoqueMovimentoTransferencia::MostraTransferencia(const QString& Tipo, const QString& Empresa,
                                                         const QString& Recno) {
  // prepara must come first: it decides whether the company combo is enabled. For goods that came
  // in the combo is fixed on the source's company and disabled, so the focus starts on the
  // customer.
  prepara(Tipo, Empresa, Recno);
  (CbEmpresaTransfere->isEnabled() ? static_cast<QWidget*>(CbEmpresaTransfere) : EdClienteSaida)->setFocus();
  ShowModal();
}

void TEstoqueMovimentoTransferencia::CbEmpresaTransfereChange() {
  // A pair with a registered CFOP fixes it: if 5152 is found, the edit shows 5152, read-only and
  // silver. With no pair the edit is emptied and opened for typing, so a nature typed earlier is
  // lost when the company changes.
  const QString cfop = transfmov::CfopDoPar(pares_, empresa_, CbEmpresaTransfere->currentText());
  CfopTransfere->setText(cfop);
  CfopTransfere->setReadOnly(!cfop.isEmpty());
  CfopTransfere->setStyleSheet(cfop.isEmpty() ? QString() : QStringLiteral("background-color: silver"));
}

// Only warns about a name that is not in the table; the text stays and the user can go on. The
// table name is joined into the SQL because a name cannot be a bound parameter, so pass only
// literals, as both callers do; the typed text is bound.
void TEstoqueMovimentoTransferencia::saidaLookup(QLineEdit* Campo, const char* Tabela) {
  const QString t = Campo->text().trimmed();
  if (t.isEmpty()) return;
  if (!estmovdb::LeLinha(sessao_.Rede(),
                         QStringLiteral("select recno from ") + QString::fromLatin1(Tabela) +
                             QStringLiteral(" where fantasia=:f limit 0,1"),
                         {{QStringLiteral("f"), t}})
           .Achou)
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", Conteúdo Inexistente [") + t + QStringLiteral("] !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
}

transfmov::PedidoTransferencia TEstoqueMovimentoTransferencia::pedido() const {
  transfmov::PedidoTransferencia p;
  p.Tipo = tipo_;
  p.EmpresaOrigem = empresa_;
  p.RecnoOrigem = recno_;
  p.EmpresaTransfere = CbEmpresaTransfere->currentText();
  p.Cliente = EdClienteSaida->text().trimmed();
  // The condition groups as (visible or entry type) ? text : empty. isVisible() is false while the
  // window itself is not on the screen, so the type is tested too.
  p.EmpresaEntrada = CbEmpresaEntrada->isVisible() || transfmov::TipoDeEntrada(tipo_) ? CbEmpresaEntrada->currentText()
                                                                                      : QString();
  p.Fornecedor = EdFornecedorEntrada->text().trimmed();
  p.Cfop = CfopTransfere->text().trimmed();
  return p;
}

void TEstoqueMovimentoTransferencia::TransfereSigaClick() {
  const transfmov::PedidoTransferencia p = pedido();
  // Foco is the object name of a control of this window, found at run time. Renaming a control in
  // the form without changing the rules makes findChild return null, and the message then has no
  // control to go with it.
  const auto recusa = [this](const transfmov::RecusaTransferencia& r) {
    QWidget* foco = r.Foco.isEmpty() ? nullptr : findChild<QWidget*>(r.Foco);
    MostraMensagem(r.Texto, r.Titulo, r.Tipo, 0, clRed, 0, 0, foco);
  };
  const transfmov::RecusaTransferencia campos = transfmov::ChecaCampos(sessao_.Base, p);
  if (!campos.Vazio()) return recusa(campos);
  const QStringList titulos = transfmov::TitulosGrade(sessao_.Rede());
  // Disabled from the product check until the transfer has ended, so that a second click cannot
  // start another transfer. A path that leaves the window open must enable it again.
  BtSiga->setEnabled(false);
  const transfmov::RecusaTransferencia produtos =
      transfmov::ChecaProdutosEGrades(sessao_.Base, p, titulos.value(0), titulos.value(1));
  if (!produtos.Vazio()) {
    BtSiga->setEnabled(true);
    if (produtos.Foco.isEmpty()) {
      // A grid missing at the destination: told, and the window closes.
      MostraMensagem(produtos.Texto, produtos.Titulo, produtos.Tipo, 0, clRed, 0, 0);
      Close();
      return;
    }
    return recusa(produtos);
  }
  PnProgresso->setVisible(true);
  Etapa->SetMaxValue(6);
  Etapa->SetProgress(1);
  // Override cursors are stacked, so this call needs exactly one restoreOverrideCursor. That comes
  // before the result is shown, so the message box has the normal cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Resultado = transfmov::Transfere(sessao_.Base, p, titulos.value(0), titulos.value(1), [this](int n, int total) {
    // The maximum is set before the position: a call with 3 and 12 gives a bar of 12 standing at
    // 3.
    Progresso->SetMaxValue(total);
    Progresso->SetProgress(n);
  });
  QApplication::restoreOverrideCursor();
  Etapa->SetProgress(6);
  BtSiga->setEnabled(true);
  // An empty Numero is the sign of failure: Erro is shown and the window stays open with its
  // fields for another try. Otherwise the success message is shown and the window closes.
  if (Resultado.Numero.isEmpty()) {
    MostraMensagem(Resultado.Erro, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  MostraMensagem(Resultado.Mensagem, QStringLiteral("Sucesso !!!"), QStringLiteral("OK"), 0, 32768, 0, 0);
  Close();
}
