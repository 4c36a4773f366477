/*
 * Gathers one payment for several entries, checks it and records it, with the cheque printed in
 * between if wanted. Executar fills the controls, blocks while the dialog is open and then hands
 * back the list's conditions; SigaChequeClick does the work while it waits. The two share tipo_,
 * documentos_, condicoes_ and destinos_, so Executar must set them before showing the dialog. Only
 * a successful recording changes condicoes_, so a cancelled dialog returns the conditions it was
 * given.
 */
#include "finance/CprArqRegras.h"
#include "finance/gui/CprBaixaUnica.h"

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprBaixaUnica.h"
#include "finance/CprRecibo.h"
#include "finance/gui/CprCheque.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"

// The session is copied into the dialog; without one, the program's own session is used.
TFrmCprBaixaUnica::TFrmCprBaixaUnica(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("FrmCprBaixaUnica")),
      Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  SetPosition(poOwnerFormCenter);
  KeyPreview = true;
  EscFechaModal = true;
  kv::Eventos(SigaCheque)->OnClick = [this](QObject*) { SigaChequeClick(); };
  kv::Eventos(SaidaCheque)->OnClick = [this](QObject*) { Close(); };
  QPalette titulo = LbTituloBaixa->palette();
  titulo.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
  titulo.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
  LbTituloBaixa->setPalette(titulo);
  LbValorBaixa->setText(QStringLiteral("Valor Total ") + Sessao.SimboloMoeda);
  // Enter moves to the next field.
  OnKeyPress = [this](QObject*, QChar& k) {
    // On the SigaCheque button Enter is left alone, so that it can press the button instead of
    // skipping it.
    if (k == u'\r' && focusWidget() != SigaCheque) {
      k = QChar();
      focusNextChild();
    }
  };
}

TFrmCprBaixaUnica::~TFrmCprBaixaUnica() = default;

void TFrmCprBaixaUnica::Executar(const QString& Total, const QString& Fornecedor, const QString& TipoConta,
                                 const QString& CustoPrincipal, const QString& CustoSecundario, const QString& Forma,
                                 const QString& Conta, const QString& Documentos, const QString& Condicoes,
                                 QString& NovasCondicoes) {
  tipo_ = TipoConta;
  documentos_ = Documentos;
  condicoes_ = Condicoes;
  destinos_ = DestinosBaixaUnica(Sessao);
  ValorBaixa->setText(Total);
  ChequeFornecedor->clear();
  // Only a copy is sorted for display; destinos_ keeps its own order for the check in
  // SigaChequeClick.
  QStringList ordenados = destinos_;
  ordenados.sort(Qt::CaseInsensitive);
  ChequeFornecedor->addItems(ordenados);
  ChequeFornecedor->setCurrentText(Fornecedor);
  TZConnection* r = Sessao.Rede;
  const QString ativos = QStringLiteral("(TipoX='D' or TipoX='A')");
  PreencheComboSql(ChequeCustoPrincipal, r, QStringLiteral("ccustop"), QStringLiteral("descricao"), ativos, QString(), true, true);
  PreencheComboSql(ChequeCustoSecundario, r, QStringLiteral("ccustos"), QStringLiteral("descricao"), ativos, QString(), true, true);
  PreencheComboSql(ChequeFormaPagamento, r, QStringLiteral("formapag"), QStringLiteral("descricao"), QString(), QString(), true, true);
  // An account whose ativa is null counts as active: coalesce turns null into '', which differs
  // from 'N'.
  PreencheComboSql(ChequeConta, r, QStringLiteral("conta"), QStringLiteral("clienteconta"),
                   QStringLiteral("coalesce(ativa,'')<>'N' and ") + SqlContaSemInvestimento(), QString(), true, true);
  EmpresaChequeCb->clear();
  // The blank first item lets the company stay unchosen; no company is preselected below.
  EmpresaChequeCb->addItem(QString());
  EmpresaChequeCb->addItems(Sessao.EmpresasVisiveis);
  // Set only after the lists are filled, because a combo that is not editable can select only a
  // text it already holds.
  ChequeCustoPrincipal->setCurrentText(CustoPrincipal);
  ChequeCustoSecundario->setCurrentText(CustoSecundario);
  ChequeFormaPagamento->setCurrentText(Forma);
  ChequeConta->setCurrentText(Conta);
  // The payment date starts as the server's date, not the workstation's, whose clock may differ.
  ChequeDataPagamento->setText(AgoraServidor(Sessao.Rede).DataTexto);
  ChequeCartao->clear();
  ChequeFornecedor->setFocus();
  ShowModal();
  NovasCondicoes = condicoes_;
}

// Builds the request from the controls and goes through check, optional cheque and recording in
// that order. Any refusal or error returns with the dialog still open, so the user can correct it
// and try again.
void TFrmCprBaixaUnica::SigaChequeClick() {
  PedidoBaixaUnica p;
  p.TipoConta = tipo_;
  const NumeroDigitado v = LeNumeroDigitado(ValorBaixa->text());
  // An amount that cannot be read becomes 0, and it is left to ConfereBaixaUnica to judge it.
  p.Valor = Currency(v.Valido ? v.Valor : 0);
  p.Fornecedor = ChequeFornecedor->currentText();
  p.Cheque = ChequeCartao->text();
  p.CustoPrincipal = ChequeCustoPrincipal->currentText();
  p.CustoSecundario = ChequeCustoSecundario->currentText();
  p.Forma = ChequeFormaPagamento->currentText();
  p.Conta = ChequeConta->currentText();
  p.Empresa = EmpresaChequeCb->currentText();
  // As shown, with its blanks: a two-digit year is 20yy and the day's first place left
  // blank is the 5th, as in the bulk settlement; text() would drop the blanks.
  p.Pagamento = DataDigitadaDiaMesAno(ChequeDataPagamento->displayText());
  p.Conciliado = ChequeConciliado->isChecked();
  p.Documentos = documentos_;
  p.Lidas = Lidas;
  const RecusaBaixaUnica r = ConfereBaixaUnica(Sessao, p, destinos_);
  if (r.Recusado()) {
    // Controle is the object name of the control at fault, looked up so the message can refer to
    // it.
    MostraMensagem(r.Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   findChild<QWidget*>(r.Controle));
    return;
  }
  if (ImprimaCheque->isChecked()) {
    // No cheque for rows another workstation paid or changed meanwhile: the
    // recording below would refuse the payment with the cheque already out.
    if (const QString mudou = LidasMudadasBaixaUnica(Sessao, p); !mudou.isEmpty()) {
      MostraMensagem(Sessao.Apelido() +
                         QStringLiteral(", o cheque não foi impresso e a baixa não foi gravada, nada foi alterado "
                                        "!!!\r\n\r\n") +
                         mudou,
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      return;
    }
    TFrmCprCheque cheque(this, &Sessao);
    // The cheque's copy must list the same entries that are being paid: the rows handed over in
    // Lidas or, when there are none, every marked row.
    for (const SituacaoLancamento& l : p.Lidas) cheque.Pagos << l.Recno;
    if (p.Lidas.isEmpty()) cheque.Pagos = RecnosMarcados(Sessao);
    cheque.Executar(p.Conta, p.Pagamento, p.Valor, p.Fornecedor, QString(), p.Cheque, p.CustoPrincipal,
                    p.CustoSecundario, QString());
  }
  // A working copy is passed, so a failed recording cannot leave condicoes_ half extended.
  QString condicoes = condicoes_;
  const ResultadoBaixaUnica g = GravaBaixaUnica(Sessao, p, condicoes);
  if (!g.Erro.isEmpty()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", a baixa não foi gravada, nada foi alterado !!!\r\n\r\n") + g.Erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  condicoes_ = condicoes;
  Close();
}
