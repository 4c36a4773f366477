/*
 * Lets the till's payment screen settle a stored sale through a detailed terms window, or store
 * the sale as a quotation instead of a payment. The first path keeps opening the terms window
 * until the terms are posted or the document refuses them. The second reads the header's payment
 * values, asks a supervisor when a listed form is used, stores the quotation, and then offers to
 * print it. Both work in the session they are handed, and the quotation path also reads and
 * changes fields of the open payment screen.
 */
#include "pos/gui/CxGeralPagamentoOrcamentoTela.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvBancoErro.h"
#include "platform/gui/KvControles.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "pos/CxGeralPagamentoOrcamento.h"
#include "pos/CxOrdemCapturadaRegras.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/Pagar.h"

// Takes the document's record number once, before the first window opens, so the check made at
// posting and the one made after a closed window both refer to the same record. True comes only
// from a window that reports the terms posted; false only from a refusal text that is not empty.
bool PagamentoDetalhadoCaixa(const SessaoCaixa& S, const QString& Numero, const QString& Cliente,
                             const QString& Vendedor) {
  AberturaPagar a;
  a.Modo = ModoPagar::Recebimentos;
  a.Tabela = TabelaDocumentoVenda(Numero);
  a.Empresa = S.Empresa;
  a.Numero = Numero;
  a.CustoPrincipal = S.Config.VendaCustoPrincipal;
  a.CustoSecundario = S.Config.VendaCustoSecundario;
  a.Conta = S.Config.VendaContaCliente;
  a.Forma = S.Config.VendaFormaPagamento;
  a.Paginas = QStringLiteral("Vista-Pre-Cartao-Conta");
  a.Parte = Cliente;
  a.Vendedor = Vendedor;
  // The issue date is parsed from the server's clock text, so a workstation with a wrong date does
  // not change it. The format must match that text, or QDate gives an invalid date.
  a.Emissao = QDate::fromString(AgoraServidor(S.Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  a.Maquina = S.Maquina;
  a.Sessao = S;
  // A document reversed, or a production order paid, at another workstation
  // while these terms were open refuses them, checked again on the document
  // locked inside their posting.
  const qint64 recno = RecnoDocumentoDoCaixa(S, Numero);
  // The lambda holds its own copies of the session, number and record, so it does not depend on
  // this function's parameters. It checks on the connection the posting passes in, whereas the
  // check in the loop below uses the session's own.
  a.RecusaAoLancar = [S, Numero, recno](TZConnection* Rede) { return RecusaPrazosDoCaixa(S, Rede, Numero, recno); };
  // The sale is stored: it is not released before its terms are.
  for (;;) {
    // Each round builds a new window, which is why the caption is set inside the loop.
    TPagamentoVenda j;
    j.EnviarParaContas->setText(QStringLiteral("F8 - Distribua os Valores acima para Contas a Receber / Recebidas"));
    if (j.PagamentoMostrar(a)) return true;
    // Then no terms are left to post here: the window is not asked for again.
    if (const QString fim = RecusaPrazosDoCaixa(S, S.Rede, Numero, recno); !fim.isEmpty()) {
      MostraMensagem(fim, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      return false;
    }
    MostraMensagem(S.Apelido() + QStringLiteral(", você não lançou o pagamento detalhado portanto o sistema não "
                                                "poderá liberar a venda enquanto você não completar a operação !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  }
}

// Form 1's name comes from the screen, while the amounts, the discount and the names of forms 2 to
// 4 come from the header row. That row must therefore hold the current values before this is
// called.
QString EmiteOrcamentoCaixa(TCxPagamento* t, bool PeloBotao) {
  const SessaoCaixa& S = t->Args.Sessao;
  if (OrcamentoComDevolucao(S))
    MostraMensagem(
        S.Apelido() + QStringLiteral(", não é permitido gerar orçamento com itens devolvidos. Verifique !!!"),
        QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, t->Valor1);
  kv::Eventos(t->ObservacaoCupom)->OnChange = nullptr;
  const ValoresPagamento v = LeValoresCabecalho(S);
  if (PeloBotao) {
    // The button keeps a preview already in the memo and builds one only when it is blank; F3
    // replaces the memo with the payment lines.
    if (t->PnMemoBalcao->toPlainText().trimmed().isEmpty()) t->SigaPreviaCaixaClick(t->BtPrevia);
  } else {
    t->PnMemoBalcao->clear();
    for (const QString& l : LinhasPagamentoOrcamento(v, t->Forma1->text())) t->PnMemoBalcao->appendPlainText(l);
  }
  const QString& senha = t->Args.FormasSenha;
  // A listed form counts only when an amount is paid with it. With form 1 at 0 and form 3 at
  // 50,00, a listed form 1 asks for nothing, but a listed form 3 does. One release covers all four
  // forms.
  bool especial = v.Pagamento[1] > 0 && ItemDaListaVirgulas(senha, t->Forma1->text());
  for (int k = 2; k <= 4; ++k) especial = especial || (v.Pagamento[k] > 0 && ItemDaListaVirgulas(senha, v.Forma[k]));
  if (especial) {
    QString liberador;
    if (!LiberacaoSupervisor(S, QStringLiteral("Liberação de Forma de Pagamento"),
                             QStringLiteral("liberaformapagamentoespecial"), QString(), 1, 0, 0,
                             QStringLiteral("Liberado Forma de Pagamento [ ") + t->Forma1->text().trimmed() + u' ' +
                                 v.Forma[2] + u' ' + v.Forma[3] + u' ' + v.Forma[4] + QStringLiteral(" ]"),
                             &liberador))
      FocaCampo(t->Valor1, QStringLiteral("S"));
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Liberação Forma Pagamento"),
             QStringLiteral("Liberado Pagamento Cliente:") + t->Args.Cliente + QStringLiteral(" Forma:(") + v.Forma[2] +
                 u',' + v.Forma[3] + u',' + v.Forma[4] + QStringLiteral("), Liberado por:") + liberador);
  }
  DadosOrcamento d;
  d.Cliente = t->Args.Cliente;
  d.Vendedor = t->Args.Vendedor;
  d.Desconto = v.Desconto;
  // Only a document number starting with "OR" is handed on, together with its capture date and
  // record; for other numbers these three fields stay as DadosOrcamento sets them.
  if (t->Args.NumeroDocumento.startsWith(QLatin1String("OR"))) {
    d.NumeroDocumento = t->Args.NumeroDocumento;
    d.DataCaptura = t->Args.DataCaptura;
    d.RecnoCapturado = t->Args.RecnoCapturado;
  }
  QString numero;
  try {
    numero = GravaOrcamento(S, d);
  } catch (const EDatabaseError& e) {
    MostraMensagem(
        S.Apelido() + QStringLiteral(", o orçamento não foi gravado, tente novamente !!! (") + e.Message() + u')',
        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, t->Valor1);
  }
  MostraMensagem(S.Apelido() + QStringLiteral(", Número do Orçamento = [ ") +
                     NumeroAnunciadoOrcamento(numero, S.Config.EstadoEmpresa) + QStringLiteral(" ]."),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlue, 0, 0);
  // The prefix is tested first, so a panel number starting with "OP" skips the question as well as
  // the print.
  if (!t->Args.NumeroPainel.startsWith(QLatin1String("OP")) &&
      MostraMensagem(
          S.Apelido() + QStringLiteral(", deseja imprimir orçamento formato ") + S.Config.BalcaoPapel + QStringLiteral(" ?"),
          QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM") {
    t->SetFormStyle(fsNormal);
    TCaixaImpressao imp(S);
    if (imp.NotaOrcamento(numero, d.Cliente, d.Vendedor, recibo::TituloDeOrigem(QStringLiteral("balcao")), S.Empresa,
                          t->ObservaBalcao->text()))
      MostraMensagem(S.Apelido() + QStringLiteral(", impressão concluída com sucesso !!!."), QStringLiteral("Sucesso"),
                     QStringLiteral("OK"), 0, clGreen, 0, 0);
    else  // the print failed: its reason, never a success
      MostraMensagem(S.Apelido() + QStringLiteral(", não foi possível imprimir o orçamento ") + numero +
                         QStringLiteral(" (") +
                         (imp.Falha().isEmpty() ? QStringLiteral("a impressão não foi concluída") : imp.Falha()) +
                         QStringLiteral("). Verifique a impressora !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  }
  // The number returned is the one GravaOrcamento gave, not the announced form of it. A declined
  // or failed print does not change it, since the quotation is already stored by then.
  return numero;
}
