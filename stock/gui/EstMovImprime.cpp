/*
 * Prints, previews or exports the document selected on the movement screen. PreviewGeralClick
 * posts pending edits, fills the list of print titles and then opens the panel or goes straight to
 * the default entry; SigaImprimirClick turns the chosen title into an Escolha and hands it to one
 * helper. The helpers share the screen T and read the current row of T.Arq->Venda through
 * campoImp, so that cursor must stand on the document wanted, and code that walks Venda has to put
 * it back. InstalaImpressaoMovimento ties the handlers to the screen's named actions.
 */
#include "stock/gui/EstMovImprime.h"

#include <QListWidget>

#include "app/core/FrmVariaveis_Catalogos.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/MalaDir.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "platform/KvAbort.h"
#include "platform/KvRawPrinter.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxCaixaImp.h"
#include "reports/EstFtE.h"
#include "reports/EstMovBobinas.h"
#include "reports/EstMovFast.h"
#include "reports/EstMovFaturas.h"
#include "reports/EstMovNotas.h"
#include "reports/EstSai01.h"
#include "reports/EstSai04.h"
#include "reports/EstSai06.h"
#include "reports/Nota02.h"
#include "reports/NotaFatura.h"
#include "reports/UntFuncoesGenericas_NotaA4.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovEtiquetaRegras.h"
#include "stock/EstMovImpressaoRegras.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovOperacoes.h"

namespace {

using impmov::Escolha;

void avisoImp(const AvisoMovimento& a, QWidget* Foco = nullptr) {
  MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clRed, 0, 0, Foco);
}

// Accepts both LF and CRLF line ends and drops blank lines, but keeps the spaces around an entry:
// " A \r\n\r\nB" gives " A " and "B".
QStringList linhasImp(const QString& Texto) {
  QStringList r;
  for (QString l : Texto.split(QLatin1Char('\n'))) {
    l.remove(QLatin1Char('\r'));
    if (!l.trimmed().isEmpty()) r << l;
  }
  return r;
}

// A missing field, a closed dataset and an empty one all give an empty text, so callers can ask
// for a column without checking first.
QString campoImp(TEstoqueSaida& T, const char* Nome) {
  TField* f = T.Arq->Venda.FindField(QString::fromLatin1(Nome));
  return f && T.Arq->Venda.Active() && !T.Arq->Venda.IsEmpty() ? f->AsString() : QString();
}

notamov::NotaMovimento notaImp(TEstoqueSaida& T, const QString& Listagem) {
  notamov::NotaMovimento n;
  // This points at the screen's own session, so the note data must not outlive T.
  n.Sessao = &T.Sessao();
  n.TextoTipo = T.Movimento.Tipo.Texto;
  n.CodigoTipo = T.Movimento.Tipo.CodigoTipo;
  n.TabelaMovimento = T.Movimento.Tipo.TabelaMovimento;
  n.TabelaDetalhe = T.Movimento.Tipo.TabelaDetalhe;
  n.Empresa = campoImp(T, "empresa");
  n.Numero = campoImp(T, "numero");
  n.Maquina = campoImp(T, "maquina");
  n.CampoOrdemItens = T.Movimento.Lista.CampoOrdemItens;
  n.Listagem = Listagem;
  n.TituloDocumento = T.Movimento.Tipo.TituloDocumento;
  return n;
}

// The screen steps aside (minimised) while a note is made; the preview brings
// it back when it closes, a print or an export at once; the list takes the focus.
struct AfastaNaNota {
  AfastaNaNota(TEstoqueSaida& Tela, bool Previa) : T(Tela), previa(Previa) { T.SetWindowState(wsMinimized); }
  // Being a destructor, it also runs when making or printing the note throws, so a failed print or
  // export does not leave the screen minimised.
  ~AfastaNaNota() {
    if (!previa) T.SetWindowState(wsMaximized);
    T.DbgVenda->setFocus();
  }
  // A copy would run the destructor a second time and restore the screen too early.
  AfastaNaNota(const AfastaNaNota&) = delete;
  AfastaNaNota& operator=(const AfastaNaNota&) = delete;
  TEstoqueSaida& T;
  bool previa;
};

void notaA5Imp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo, bool Letter) {
  // A closed dataset of financial entries counts as having none.
  const bool semEntradas = !T.Arq->RecPag.Active() || T.Arq->RecPag.IsEmpty();
  const AvisoMovimento p =
      impmov::PerguntaSemPagamento(T.Movimento.Tipo.Tipo, semEntradas, T.Sessao().Apelido(), Letter);
  // Only "NAO" stops the note. Abort leaves by exception, and at this point the screen has not
  // been minimised nor the cursor changed, so there is nothing to undo.
  if (!p.Vazio() && MostraMensagem(p.Texto, p.Titulo, p.Tipo, 0, clBlack, 0, 0) == u"NAO") Abort();
  // A mode that starts with "V" is a preview, and the guard then leaves the restoring of the
  // window to it.
  const AfastaNaNota afasta(T, Modo.startsWith(u'V'));
  Screen->SetCursor(crSQLWait);
  const auto entradas = notamov::EntradasDaTela(T.Sessao().Rede(), T.Arq->RecPag);
  std::unique_ptr<TNotaSimplesA5> nota =
      Letter ? notamov::MontaNotaA5Letter(notaImp(T, Listagem), entradas, T.Arq->Itens())
             : notamov::MontaNotaA5(notaImp(T, Listagem), entradas);
  Screen->SetCursor(crDefault);
  // The report belongs to nota, which must stay alive until this call returns.
  ImprimeVisualizaRelatorio(&T, nota->Relatorio.get(), nullptr, nullptr, nullptr, Modo);
}

// The related-unit and rental notes: always a preview.
void notaA4CaixaImp(TEstoqueSaida& T, const QString& Listagem, bool Locacao) {
  const notamov::NotaMovimento n = notaImp(T, Listagem);
  const auto entradas = notamov::EntradasDaTela(T.Sessao().Rede(), T.Arq->RecPag);
  std::shared_ptr<TCaixaSimplesA4> nota =
      Locacao ? notamov::MontaNotaLocacao(n, entradas) : notamov::MontaNotaUnidadeRelacionada(n, entradas);
  ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("V"), 1);
}

// The photo note: exported to the tablet folder as "t1t1", never printed.
void notaA4FotoImp(TEstoqueSaida& T, const QString& Listagem) {
  const bool semEntradas = !T.Arq->RecPag.Active() || T.Arq->RecPag.IsEmpty();
  const AvisoMovimento p =
      impmov::PerguntaSemPagamento(T.Movimento.Tipo.Tipo, semEntradas, T.Sessao().Apelido(), true);
  if (!p.Vazio() && MostraMensagem(p.Texto, p.Titulo, p.Tipo, 0, clBlack, 0, 0) == u"NAO") Abort();
  // An export opens no preview that could bring the screen back, so the guard is told to restore
  // it on leaving.
  const AfastaNaNota afasta(T, false);
  Screen->SetCursor(crSQLWait);
  auto nota = notamov::MontaNotaA4Foto(notaImp(T, Listagem), T.Att->text(), T.Arq->Itens());
  Screen->SetCursor(crDefault);
  ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("G"), 1, QStringLiteral("t1t1"));
}

void notaA4Imp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo) {
  TField* preco = T.Arq->VendaDet.FindField(QStringLiteral("PRECOVENDA"));
  // The remainder of a consigned sale prints what was returned and what stays:
  // the return relation is made again for the document printed.
  Currency devolvido, consignado;
  if (Listagem == QStringLiteral("Nota Simples A4 Restante da Venda")) {
    const TEstoqueArq::RelacaoConsignacao r =
        T.Arq->CriaRelacaoDevolucaoConsignacao(campoImp(T, "empresa"), campoImp(T, "numero"));
    // When no relation is found, or for another title, both amounts are passed on just as they
    // were constructed.
    if (r.Achou) {
      devolvido = r.Devolvido;
      consignado = r.Total;
    }
  }
  // Items and financial entries travel as the SQL text of the screen's queries, not as rows, so
  // edits must be posted before this call.
  ImprimeNotaSimplesA4(T.Sessao(), T.Movimento.Tipo.Texto, Listagem, campoImp(T, "empresa"), campoImp(T, "numero"),
                       T.Sessao().Sistema(), T.Arq->Itens().expandedSQL(), T.Arq->RecPag.expandedSQL(), devolvido,
                       consignado, T.Att->text(), T.Movimento.Tipo.TituloDocumento, Modo, QString(),
                       preco ? preco->DisplayFormat() : QString());
  Screen->SetCursor(crDefault);
  // Back on the list once the note is done.
  T.DbgVenda->setFocus();
}

// A raw print: told to the operator with a reprint offered while it fails.
void brutoImp(TEstoqueSaida& T, const QStringList& Linhas, bool PadraoDoPrograma, const QString& Nome) {
  for (;;) {
    // Each attempt gets a new printer object, so nothing of a failed job is carried into the next
    // one.
    TRAWPrinter impressora;
    // rolosImp passes true for the two letter layouts, which go to the default printer; the roll
    // layouts go to the printer named in PrintDos.
    if (PadraoDoPrograma) impressora.GetDefaultPrinterName();
    else impressora.PrinterName = PrintDos.PrinterName;
    impressora.DocumentTitle = Nome;
    QString erro;
    if (bobinamov::ImprimeBruto(impressora, Linhas, erro)) return;
    const QString r = MostraMensagem(T.Sessao().Apelido() + QStringLiteral(", a impressão \"") + Nome +
                                         QStringLiteral("\" não chegou à impressora (") + erro +
                                         QStringLiteral("). Deseja imprimir novamente ?"),
                                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
    if (r != u"SIM") return;
  }
}

QString tituloCartaImp(const TEstoqueSaida& T) {
  const ConfiguracaoMovimento& c = T.Sessao().Config;
  switch (T.Movimento.Tipo.Tipo) {
    case TipoMovimento::OrdemServico: return c.TituloOrdemServico;
    case TipoMovimento::Orcamento: return c.TituloOrcamento;
    case TipoMovimento::PedidoCliente: return c.TituloPedido;
    // Other movement types give an empty title, and the type's own TituloDocumento is not used in
    // its place.
    default: return QString();
  }
}

void rolosImp(TEstoqueSaida& T, Escolha E, const QString& Nome) {
  const bool carta = E == Escolha::CartaRapido || E == Escolha::CartaRapidaComprimida;
  // The document is read again by company and number instead of being taken from the screen's
  // rows, so it shows only what was posted. CartaRapido alone asks for the entries as DoCliente;
  // the compressed letter, though also a letter, takes them as the rolls do.
  bobinamov::DocumentoBruto d = bobinamov::LeDocumentoBruto(
      T.Sessao().Rede(), T.Movimento.Tipo.TabelaMovimento, T.Movimento.Tipo.TabelaDetalhe, campoImp(T, "empresa"),
      campoImp(T, "numero"), T.Movimento.Lista.CampoOrdemItens,
      E == Escolha::CartaRapido ? bobinamov::EntradasBruto::DoCliente : bobinamov::EntradasBruto::DaTela);
  const SessaoCaixa& b = T.Sessao().Base;
  d.Empresa = b.Config.LinhaEmpresa1;
  d.Endereco1 = b.Config.LinhaEmpresa2;
  d.Endereco2 = b.Config.LinhaEmpresa3;
  // An empty currency symbol in the settings falls back to "R$".
  d.Simbolo = T.Sessao().Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : T.Sessao().Config.SimboloMoeda;
  const MomentoServidor agora = AgoraServidor(T.Sessao().Rede());
  d.DataServidor = agora.DataTexto;
  // Drops the first eleven characters, the room of a ten-character date and one space, to leave
  // the time. It depends on DataHoraTexto keeping that layout.
  d.Hora = agora.DataHoraTexto.mid(11);
  d.Titulo = carta ? tituloCartaImp(T) : T.Movimento.Tipo.TituloDocumento;
  QStringList linhas;
  switch (E) {
    case Escolha::Bobina10: linhas = bobinamov::LinhasBobina10(d); break;
    case Escolha::Bobina12: linhas = bobinamov::LinhasBobina12(d); break;
    case Escolha::CartaRapido: linhas = bobinamov::LinhasCartaRapido(d); break;
    // Only CartaRapidaComprimida gets here, since SigaImprimirClick sends four choices to this
    // helper. A choice added to that group without a case of its own would print as the compressed
    // letter.
    default: linhas = bobinamov::LinhasCartaComprimida(d); break;
  }
  brutoImp(T, linhas, carta, Nome);
}

void expedicaoImp(TEstoqueSaida& T, bool Custodia) {
  TCaixaImpressao imp(T.Sessao().Base);
  const QString empresa = campoImp(T, "empresa"), numero = campoImp(T, "numero");
  const QString venda = impmov::VendaLigada(T.Sessao().Rede(), empresa, numero);
  TZQuery& itens = T.Arq->Itens();
  // The notes list the lines the document still holds, as their quantities count them.
  const QString sqlItens = impmov::SqlItensNotaExpedicao(T.Movimento.Tipo.TabelaDetalhe, empresa, numero);
  // The dispatch note takes its quantity from a query and is printed even when no linked sale was
  // found, whereas the custody note adds up the screen's lines and needs that sale.
  if (!Custodia) {
    const double qtde =
        impmov::QuantidadeExpedicao(T.Sessao().Rede(), T.Movimento.Tipo.TabelaDetalhe, empresa, numero);
    imp.ImpNotaExpedicao(T.Arq->Venda.expandedSQL(), sqlItens, QStringLiteral("V"), qtde, 1, venda, QString());
    return;
  }
  // The note's quantity is the goods delivered: a line given back in an
  // exchange is listed but counts none, as on the dispatch note; whether
  // anything is left in custody is asked of every line kept.
  double qtde = 0, entregue = 0, mercadorias = 0;
  // The walk moves the cursor of the dataset the screen shows, so its controls are cut off until
  // the cursor is back on the first line.
  itens.DisableControls();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const TField* t = itens.FindField(QStringLiteral("tipo"));
    const QString tipo = t ? t->AsString() : QString();
    // A withdrawn line enters none of the three sums.
    if (impmov::LinhaRetiradaExpedicao(tipo)) continue;
    const TField* d = itens.FindField(QStringLiteral("detalhada"));
    const bool troca = impmov::LinhaTrocaExpedicao(tipo, d ? d->AsString() : QString());
    if (TField* f = itens.FindField(QStringLiteral("Qtde"))) qtde += f->AsFloat();
    // LucroPresumido is read here as the quantity delivered, whatever its name says. A line with
    // Qtde 10 and 4 delivered plus an exchange line with 2 and 2 give qtde 12, entregue 6 and
    // mercadorias 4: the first two decide the custody, the third goes on the note.
    if (TField* f = itens.FindField(QStringLiteral("LucroPresumido"))) {
      entregue += f->AsFloat();
      if (!troca) mercadorias += f->AsFloat();
    }
  }
  itens.First();
  itens.EnableControls();
  const impmov::CustodiaDocumento c = impmov::Custodia(qtde, entregue, T.Sessao().Apelido());
  // A filled notice ends the job before anything is printed.
  if (!c.Aviso.Vazio()) {
    avisoImp(c.Aviso);
    return;
  }
  if (!venda.isEmpty())
    imp.ImpNotaExpedicao(T.Arq->Venda.expandedSQL(), sqlItens, QStringLiteral("V"), mercadorias, 1, venda,
                         QStringLiteral("Custódia"));
}

void reciboImp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo) {
  // The check depends on the movement type and the customer. Once it passes, the receipt is an
  // ordinary A4 note whose title, passed in Listagem, tells it apart.
  const AvisoMovimento a = impmov::TestaRecibo(T.Sessao().Rede(), T.Movimento.Tipo.Tipo, campoImp(T, "cliente"),
                                               T.Sessao().Apelido());
  if (!a.Vazio()) {
    FocaCampo(T.DbgVenda, QStringLiteral("N"));
    avisoImp(a, T.DbgVenda);
    return;
  }
  notaA4Imp(T, Listagem, Modo);
}

void reciboCaixaImp(TEstoqueSaida& T, Escolha E, const QString& Listagem) {
  TCaixaImpressao imp(T.Sessao().Base);
  // A stored document: its receipt names its own consumer, not the till's.
  imp.DocumentoGuardado();
  const QString cab = T.Movimento.Tipo.TabelaMovimento, det = T.Movimento.Tipo.TabelaDetalhe;
  const QString empresa = campoImp(T, "empresa"), numero = campoImp(T, "numero");
  switch (E) {
    case Escolha::NotaVendaRecibo:
      imp.NotaVenda(cab, det, empresa, VendaRecibo{numero, campoImp(T, "cliente"), campoImp(T, "vendedor")},
                    QStringLiteral("P"), &T, 0, Listagem, QStringLiteral("recpag"), T.Movimento.Tipo.Texto);
      break;
    // The roll layouts fail in silence: their failure is told here.
    case Escolha::Termica48:
      imp.AvisaSeFalhou(imp.TermicaBobina4200_48col_7pixs(T.Movimento.Tipo.Texto, cab, det, empresa, numero,
                                                          QStringLiteral("recpag"), QString()),
                        numero);
      break;
    case Escolha::Termica41:
      imp.AvisaSeFalhou(imp.TermicaBobina4200_41col_8pixs(T.Movimento.Tipo.Texto, cab, det, empresa, numero,
                                                          QStringLiteral("recpag")),
                        numero);
      break;
    default:
      // The remaining choice, ComprovanteServico, lands here. Its call takes the number before the
      // company, the reverse of the layouts above.
      imp.AvisaSeFalhou(imp.BobinaComprovanteServico(numero, empresa), numero);
      break;
  }
  imp.FormClose();
}

// The invoices need the document's financial entries (its freight payable
// alone bills the customer nothing).
bool semEntradasImp(TEstoqueSaida& T, const QString& Tipo) {
  // True means that the refusal has already been shown, so the caller only has to return.
  if (!faturamov::EntradasFatura(T.Arq->RecPag).isEmpty()) return false;
  MostraMensagem(faturamov::RecusaSemEntradas(T.Sessao().Apelido()), QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
  return true;
}

// The duplicates on the pre-printed form, always previewed.
void faturaPreImp(TEstoqueSaida& T) {
  if (semEntradasImp(T, QStringLiteral("ERRO"))) return;
  Screen->SetCursor(crSQLWait);
  auto f = faturamov::MontaFaturaPreImpressa(T.Sessao(), faturamov::EntradasFatura(T.Arq->RecPag));
  Screen->SetCursor(crDefault);
  ExecutaFormularioFortes(f, QStringLiteral("N"), QStringLiteral("VNF"), 1);
  T.Arq->RecPag.First();
  // The panel closes only after the form has run; a refusal above leaves it open, so another title
  // can be picked.
  SaidaImprimirClick(T);
}

void faturaCompletaImp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo) {
  if (semEntradasImp(T, QStringLiteral("Erro"))) return;
  faturamov::TelaFatura tela;
  // The withholdings' percentages as typed; one not written the shop's way
  // ("0.65") is refused naming its field and nothing is printed.
  const struct {
    QLineEdit* campo;
    QLabel* legenda;
    // This refers to a member of tela, so the loop below writes straight into the invoice data,
    // and tela has to be declared before the table.
    double& valor;
  } percentuais[] = {{T.EdCsll, T.LbCsll, tela.Csll}, {T.EdPis, T.LbPis, tela.Pis}, {T.EdCofins, T.LbCofins, tela.Cofins}};
  for (const auto& p : percentuais) {
    // A blank field is no error: the percentage keeps the value TelaFatura starts with.
    if (p.campo->text().trimmed().isEmpty()) continue;
    const NumeroDigitado n = LeNumeroDigitado(p.campo->text(), LimitesNumero{2, 100, false});
    if (!n.Valido) {
      MostraMensagem(TextoNumeroRecusado(T.Sessao().Apelido(), p.legenda->text(), n), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0, p.campo);
      return;
    }
    p.valor = n.Valor;
  }
  Screen->SetCursor(crSQLWait);
  // The entries are read again here, so the invoice is built on the rows as they are stored now.
  T.Arq->RecPag.Refresh();
  tela.Itens = &T.Arq->DsItens();
  tela.Observacao = campoImp(T, "observacao");
  auto f = faturamov::MontaFaturaCompleta(notaImp(T, Listagem), T.Movimento.Tipo.Tipo,
                                          faturamov::EntradasFatura(T.Arq->RecPag), tela);
  // tela.Itens points at the source of the screen's own items, not at a copy, so the cursor is
  // shared and is put back on the first line before the form runs.
  T.Arq->Itens().First();
  Screen->SetCursor(crDefault);
  ExecutaFormularioFortes(f, QStringLiteral("N"), Modo, 1);
  T.Arq->RecPag.First();
  SaidaImprimirClick(T);
}

void contratoImp(TEstoqueSaida& T) {
  T.SetWindowState(wsMinimized);
  // The contract is asked for by company and customer; the document's number is not passed.
  faturamov::ImprimeContrato(T.Sessao(), campoImp(T, "empresa"), campoImp(T, "cliente"), T.DbgVenda);
  T.SetWindowState(wsMaximized);
}

// The focused document as the template notes read it.
fastmov::DocumentoFast documentoFastImp(TEstoqueSaida& T) {
  fastmov::DocumentoFast d;
  d.TextoTipo = T.Movimento.Tipo.Texto;
  d.TabelaMovimento = T.Movimento.Tipo.TabelaMovimento;
  d.TabelaDetalhe = T.Movimento.Tipo.TabelaDetalhe;
  d.Empresa = campoImp(T, "empresa");
  d.Numero = campoImp(T, "numero");
  d.Cliente = campoImp(T, "cliente");
  d.Vendedor = campoImp(T, "vendedor");
  d.CampoOrdemItens = T.Movimento.Lista.CampoOrdemItens;
  d.SqlItens = T.Arq->Itens().expandedSQL();
  d.SqlFinanceiro = T.Arq->RecPag.expandedSQL();
  return d;
}

QStringList titulosImp(const TEstoqueSaida& T) {
  const SessaoCaixa& b = T.Sessao().Base;
  // The third company line comes before the second. The list is positional, so sorting it would
  // change which line the templates receive in each place.
  return {b.Config.LinhaEmpresa1, b.Config.LinhaEmpresa3, b.Config.LinhaEmpresa2};
}

void notaFastImp(TEstoqueSaida& T, const fastmov::NotaFast& N) {
  // Only a note that asks for it minimises the screen, which then comes back maximised whatever
  // its size was before.
  if (N.Minimiza) T.SetWindowState(wsMinimized);
  fastmov::ExecutaNotaFast(T.Sessao(), N, T.CbTipoListagem);
  if (N.Minimiza) T.SetWindowState(wsMaximized);
}

// The product listing of the documents the screen lists now.
void listagemProdutosImp(TEstoqueSaida& T) {
  QList<fastmov::LinhaListagem> docs;
  TZQuery& v = T.Arq->Venda;
  v.DisableControls();
  // The loop leaves the cursor past the last document, so the current recno is kept to find the
  // row again. Without that column the cursor is not brought back.
  const QString marca = v.FindField(QStringLiteral("recno")) ? v.FieldByName(QStringLiteral("recno"))->AsString() : QString();
  for (v.First(); !v.Eof(); v.Next()) {
    // A missing or null date is listed as an invalid QDateTime, so it cannot pass for a real day.
    const TField* data = v.FindField(QStringLiteral("data"));
    docs.append({campoImp(T, "empresa"), campoImp(T, "numero"), campoImp(T, "cliente"), campoImp(T, "observacao"),
                 data && !data->IsNull() ? DateTimeToQDateTime(data->AsDateTime()) : QDateTime()});
  }
  if (!marca.isEmpty()) v.Locate(QStringLiteral("recno"), marca);
  v.EnableControls();
  const SessaoMovimento& s = T.Sessao();
  // Without a connection for temporary tables the listing's table is made on the main one. The
  // same connection has to release it later.
  TZConnection* tmp = s.Base.Tmp ? s.Base.Tmp : s.Rede();
  int linhas = 0;
  const QString tabela = fastmov::GravaListagemProdutos(s.Rede(), tmp, s.Base.Login.IdVendedor, docs, &linhas);
  // Releases the listing's table on leaving the function, including the early return without rows
  // and an exception while printing. It has to live past notaFastImp, because the report is built
  // on that table.
  struct Libera {
    TZConnection* c;
    QString t;
    ~Libera() { faturamov::LiberaTabela(c, t); }
  } libera{tmp, tabela};
  if (linhas == 0) {
    MostraMensagem(fastmov::MensagemSemDados(s.Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   0, 0);
    return;
  }
  // The first document's company stands for the whole listing, even when the listed documents
  // belong to several.
  notaFastImp(T, fastmov::MontaListagemProdutos(
                     tabela, docs.value(0).Empresa,
                     {s.Base.Config.LinhaEmpresa1, QStringLiteral("Listagem de Produtos por Data e Cliente")}));
}

// A user print form, or nothing when no form has that title.
void formularioUsuarioImp(TEstoqueSaida& T, const QString& Titulo) {
  const auto modelo = fastmov::FormularioUsuario(T.Sessao().Rede(), Titulo);
  if (!modelo) return;
  notaFastImp(T, fastmov::MontaFormularioUsuario(*modelo, documentoFastImp(T), titulosImp(T)));
}

// The firm's contract family.
void contratoFirmaImp(TEstoqueSaida& T, const QString& Modelo) {
  const SessaoMovimento& s = T.Sessao();
  const QString maquina = s.Base.TabelaConfig;
  // The column receives the movement type's text, whatever its name says, and the same table name
  // goes to MontaContratoFirma below, so the update has to come first. A table name cannot be a
  // bound parameter and is joined into the SQL; the text itself is bound. Without a configuration
  // table the step is skipped.
  if (!maquina.isEmpty())
    ExecutaSqlLancamento(QStringLiteral("update ") + maquina + QStringLiteral(" set impressorabarra=:t"),
                         {{QStringLiteral("t"), T.Movimento.Tipo.Texto}}, s.Base.Local ? s.Base.Local : s.Rede());
  // A missing total column counts as zero.
  const TField* total = T.Arq->Venda.FindField(QStringLiteral("total"));
  const faturamov::ValoresContrato v =
      faturamov::ValoresContratoFirma(s.Rede(), campoImp(T, "cliente"), total ? total->AsFloat() : 0);
  fastmov::NotaFast n =
      fastmov::MontaContratoFirma(Modelo, documentoFastImp(T), maquina, v.Contrato, v.Implantacao);
  notaFastImp(T, n);
}

// The new quotation model, printed or previewed by the mode.
void orcamentoNovoImp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo) {
  TZQuery& v = T.Arq->Venda;
  const QString recno = campoImp(T, "recno");
  Screen->SetCursor(crSQLWait);
  orcamov::TelaOrcamento tela;
  // The form works on the screen's own data sources, so the item and entry cursors are rewound and
  // the sale is located again by recno once it has run.
  tela.Itens = &T.Arq->DsItens();
  tela.Venda = &T.Arq->DsVenda;
  tela.Atencao = T.Att->text();
  tela.Observacao = campoImp(T, "observacao");
  tela.Vendedor = campoImp(T, "vendedor");
  if (const TField* f = v.FindField(QStringLiteral("total"))) tela.Total = Currency(f->AsFloat());
  if (const TField* f = v.FindField(QStringLiteral("descontototal"))) tela.DescontoTotal = Currency(f->AsFloat());
  QString aviso;
  auto f = orcamov::MontaOrcamentoModeloNovo(notaImp(T, Listagem), tela, aviso);
  Screen->SetCursor(crDefault);
  // A notice does not stop the job: the form is run all the same after it is shown.
  if (!aviso.isEmpty())
    MostraMensagem(aviso, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  ExecutaFormularioFortes(f, QStringLiteral("N"), Modo, 1);
  T.Arq->Itens().First();
  if (T.Arq->RecPag.Active()) T.Arq->RecPag.First();
  if (!recno.isEmpty()) v.Locate(QStringLiteral("recno"), recno);
  DbgVendaEnter(T);
}

void montaListaImp(TEstoqueSaida& T) {
  const SessaoMovimento& s = T.Sessao();
  const QStringList lista = impmov::MontaListaImpressao(
      T.Movimento.Tipo.ChaveImpressao, linhasImp(s.Config.TipoImpressao), CatalogoTotalImpressao(),
      impmov::FormulariosUsuario(s.Rede()), s.Modulo(), T.Movimento.Tipo.Texto,
      fastmov::EntradasContrato(s.Config.PrefixoContratoFirma));
  for (const QString& e : lista) {
    // Giving the list widget as parent already appends the entry, so no separate add is needed.
    auto* item = new QListWidgetItem(e, T.CbTipoListagem);
    // An entry that cannot be used yet stays visible but disabled, with a hint. Two of the
    // conditions are whether the screen has the actions "BtBoleto" and "CompromissoDeposito", so
    // those must be defined before the list is built.
    if (!impmov::EscolhaDisponivel(impmov::EscolhaDoTexto(e), TemAcaoMovimento(QStringLiteral("BtBoleto")),
                                   TemAcaoMovimento(QStringLiteral("CompromissoDeposito")))) {
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
      item->setToolTip(QStringLiteral("Impressão ainda não disponível neste programa"));
    }
  }
  if (T.CbTipoListagem->count() > 0) T.CbTipoListagem->setCurrentRow(0);
  // The property marks the list as already wired. Were the list emptied and filled again without
  // this check, a second connection would make one double click print twice.
  if (T.CbTipoListagem->property("kvImpressaoLigada").toBool()) return;
  T.CbTipoListagem->setProperty("kvImpressaoLigada", true);
  QObject::connect(T.CbTipoListagem, &QListWidget::itemDoubleClicked, &T,
                   kv::protegido([&T](QListWidgetItem*) { SigaImprimirClick(T, false); }));
  kv::Eventos(T.CbTipoListagem)->OnKeyDown = [&T](QObject*, int& Key, TShiftState) {
    // Setting Key to zero uses the key up, so that Enter or Esc does not also act on the screen
    // behind the panel.
    if (Key == VK_RETURN) {
      Key = 0;
      SigaImprimirClick(T, false);
    } else if (Key == VK_ESCAPE) {
      Key = 0;
      SaidaImprimirClick(T);
    }
  };
}

void postaPendentes(TEstoqueSaida& T) {
  TZQuery& itens = T.Arq->Itens();
  if (itens.State() == dsInsert || itens.State() == dsEdit) {
    const TField* c = itens.FindField(QStringLiteral("Codigo"));
    const TField* d = itens.FindField(QStringLiteral("Descricao"));
    // A line being edited is posted when it has a code or a description; one with neither is taken
    // as an empty line and cancelled. The prints that query the tables see only posted rows.
    if ((c && !c->AsString().isEmpty()) || (d && !d->AsString().isEmpty())) itens.Post();
    else itens.Cancel();
  }
  if (T.Arq->Venda.State() == dsInsert || T.Arq->Venda.State() == dsEdit) T.Arq->Venda.Post();
}

}  // namespace

void PreviewGeralClick(TEstoqueSaida& T, bool BotaoImprimir) {
  if (!T.Arq->Venda.Active() || T.Arq->Venda.IsEmpty()) return;
  T.Arq->MontaDetalhe(T.Movimento.Lista.CampoOrdemItens);
  postaPendentes(T);
  // The list is filled only while it is empty, so a print form or setting changed later does not
  // appear until it has been cleared.
  if (T.CbTipoListagem->count() == 0) montaListaImp(T);
  T.Att->setText(impmov::AtencaoDoDocumento(T.Sessao().Rede(), T.Movimento.Tipo.Tipo, campoImp(T, "cliente"),
                                            campoImp(T, "empresa")));
  // The three withholdings go back to these values each time, written with the decimal comma that
  // faturaCompletaImp expects when it reads them.
  T.EdCsll->setText(QStringLiteral("1,00"));
  T.EdPis->setText(QStringLiteral("0,65"));
  T.EdCofins->setText(QStringLiteral("3,00"));
  const int altura = impmov::AlturaPainelImpressao(T.CbTipoListagem->count(), T.PnAtencaode->height());
  // The panel takes the list's height plus 90, limited to the screen's height less 20, but that
  // limit never falls below 200. With altura 400 and a screen of 450 it gets min(490, 430) = 430;
  // on a screen of 150 the limit is 200.
  T.PnImprimir->resize(T.PnImprimir->width(), std::min(altura + 90, std::max(T.height() - 20, 200)));
  const auto abre = [&T] {
    CentralizaPainel(T.PnImprimir, T.CbTipoListagem, T.width(), T.height(), true, QStringLiteral("N"));
  };
  if (!BotaoImprimir) {
    abre();
    return;
  }
  QStringList entradas;
  for (int i = 0; i < T.CbTipoListagem->count(); ++i) entradas << T.CbTipoListagem->item(i)->text();
  const impmov::EscolhaPadraoImpressao p = impmov::EscolhaPadrao(
      T.Sessao().Config.ImpressaoPadraoMovimento, entradas, T.Movimento.Tipo.Texto, T.Sessao().Apelido());
  // Without a usable default the reason is told and the panel opens, so the operator can choose by
  // hand.
  if (p.Indice < 0) {
    MostraMensagem(p.Aviso.Texto, p.Aviso.Titulo, p.Aviso.Tipo, 0, clRed, 0, 0);
    abre();
    return;
  }
  T.CbTipoListagem->setCurrentRow(p.Indice);
  // Even from the print button the default entry goes out as a preview, because false selects mode
  // "V".
  SigaImprimirClick(T, false);
}

void SigaImprimirClick(TEstoqueSaida& T, bool Imprimir) {
  QListWidgetItem* item = T.CbTipoListagem->currentItem();
  // Setting the current row by code can land on a disabled entry, so the flag is tested here and
  // not left to the list.
  if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
  // The preview's e-mail offers the document's customer and seller.
  NomeClienteEmail = campoImp(T, "cliente");
  NomeVendedorEmail = campoImp(T, "vendedor");
  const QString escolha = item->text();
  // The mode reaches only the helpers that take it. The dispatch, custody, photo, rental,
  // related-unit and pre-printed invoice notes ignore it, so both print buttons do the same for
  // them.
  const QString modo = Imprimir ? QStringLiteral("P") : QStringLiteral("V");
  const Escolha e = impmov::EscolhaDoTexto(escolha);
  if (!impmov::EscolhaDisponivel(e, TemAcaoMovimento(QStringLiteral("BtBoleto")),
                                 TemAcaoMovimento(QStringLiteral("CompromissoDeposito"))))
    return;
  if (e == Escolha::BoletoBancario) {
    ExecutaAcaoMovimento(QStringLiteral("BtBoleto"), T);
    return;
  }
  if (e == Escolha::CompromissoDeposito) {
    ExecutaAcaoMovimento(QStringLiteral("CompromissoDeposito"), T);
    return;
  }
  // The order of these tests matters: a title known as a template is printed here and never
  // reaches the contract prefix or the switch.
  if (const auto f = fastmov::EntradaFastDoTexto(escolha)) {
    notaFastImp(T, fastmov::MontaNotaFast(*f, documentoFastImp(T), titulosImp(T)));
    return;
  }
  // The firm's contract family: any entry that holds its prefix.
  const QString contrato = fastmov::ModeloContratoFirma(T.Sessao().Config.PrefixoContratoFirma, escolha);
  // The prefix is searched for in the title's text, so the product listing is left out by name to
  // keep its own report even if its title holds that prefix.
  if (!contrato.isEmpty() && e != Escolha::ListagemProdutos && e != Escolha::CompromissoDeposito) {
    contratoFirmaImp(T, contrato);
    return;
  }
  switch (e) {
    case Escolha::NotaExpedicao: expedicaoImp(T, false); break;
    case Escolha::NotaCustodia: expedicaoImp(T, true); break;
    case Escolha::NotaA5: notaA5Imp(T, escolha, modo, false); break;
    case Escolha::NotaA5Letter: notaA5Imp(T, escolha, modo, true); break;
    case Escolha::NotaA4: notaA4Imp(T, escolha, modo); break;
    case Escolha::NotaA4Foto: notaA4FotoImp(T, escolha); break;
    case Escolha::NotaLocacao: notaA4CaixaImp(T, escolha, true); break;
    case Escolha::NotaUnidadeRelacionada: notaA4CaixaImp(T, escolha, false); break;
    case Escolha::Recibo: reciboImp(T, escolha, modo); break;
    case Escolha::FaturaPreImpressa: faturaPreImp(T); break;
    case Escolha::FaturaCompleta: faturaCompletaImp(T, escolha, modo); break;
    case Escolha::Contrato: contratoImp(T); break;
    case Escolha::ModeloNovo: orcamentoNovoImp(T, escolha, modo); break;
    case Escolha::Etiqueta: MontaEtiqueta(T); break;
    case Escolha::ListagemProdutos: listagemProdutosImp(T); break;
    case Escolha::FormularioUsuario: formularioUsuarioImp(T, escolha); break;
    case Escolha::Bobina10:
    case Escolha::Bobina12:
    case Escolha::CartaRapido:
    case Escolha::CartaRapidaComprimida: rolosImp(T, e, escolha); break;
    case Escolha::NotaVendaRecibo:
    case Escolha::Termica48:
    case Escolha::Termica41:
    case Escolha::ComprovanteServico: reciboCaixaImp(T, e, escolha); break;
    default: break;
  }
}

void SaidaImprimirClick(TEstoqueSaida& T) {
  T.PnImprimir->setVisible(false);
  FocaCampo(T.DbgVenda, QStringLiteral("N"));
}

void MontaEtiqueta(TEstoqueSaida& T) {
  TZQuery& v = T.Arq->Venda;
  if (!v.Active()) return;
  const QString recno = campoImp(T, "recno");
  QList<etiquetamov::ClienteEtiqueta> clientes;
  v.DisableControls();
  // One entry is taken for each listed document, so a customer with three documents is handed over
  // three times.
  for (v.First(); !v.Eof(); v.Next()) clientes << etiquetamov::ClienteEtiqueta{campoImp(T, "cliente"), campoImp(T, "empresa")};
  const SessaoMovimento& s = T.Sessao();
  TZConnection* local = s.Base.Local ? s.Base.Local : s.Rede();
  TZConnection* tmp = s.Base.Tmp ? s.Base.Tmp : s.Rede();
  ConfigEtiqueta config = LeConfigEtiqueta(s.Base.TabelaConfig, local);
  // The adjusted column count is stored back because it is used twice, to spread the labels over
  // the table's rows and to lay out the report, and the two must agree.
  config.Colunas = etiquetamov::ColunasEtiqueta(config.Colunas);
  const QString tabela = s.TabelaMaquina(QStringLiteral("tempetiqueta"));
  GravaLinhasEtiqueta(etiquetamov::EtiquetasDosClientes(s.Rede(), clientes, config.Colunas), tabela, tmp);
  {
    // The label rows must already be in the table when the report is made. The inner scope ends m,
    // and the report with it, before the sales list is repositioned.
    TMalaDireta m(tabela, tmp);
    m.MontaEtiqueta(config);
    ImprimeVisualizaRelatorio(&T, m.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
  }
  if (!recno.isEmpty()) v.Locate(QStringLiteral("recno"), recno);
  v.EnableControls();
}

namespace {
GeradorEtiquetasMovimento& geradorEtiquetasImp() {
  // A static inside the function is built on first use, so a generator can be registered during
  // start-up whatever the order in which other globals are set up.
  static GeradorEtiquetasMovimento g;
  return g;
}
}  // namespace

void DefineGeradorEtiquetasMovimento(GeradorEtiquetasMovimento Gerador) {
  // An empty generator also withdraws the button's action, by defining it with an empty function.
  geradorEtiquetasImp() = std::move(Gerador);
  if (geradorEtiquetasImp())
    DefineAcaoMovimento(QStringLiteral("BtEtiqueta"), [](TEstoqueSaida& T) { BtEtiquetaClick(T); });
  else
    DefineAcaoMovimento(QStringLiteral("BtEtiqueta"), {});
}

void BtEtiquetaClick(TEstoqueSaida& T) {
  Screen->SetCursor(crSQLWait);
  // The batch is filled before the generator is called, since the generator receives nothing but
  // the screen.
  etiquetamov::PreencheLoteEtiquetas(T.Sessao(), T.Arq->VendaDet, T.Sessao().Base.Config.LinhaEmpresa1,
                                     T.Movimento.Tipo.TabelaDetalhe);
  Screen->SetCursor(crDefault);
  // The handler can also be called directly, without the action, so a generator may not be set;
  // the batch is then filled and nothing opens.
  if (geradorEtiquetasImp()) geradorEtiquetasImp()(&T);
}

void InstalaImpressaoMovimento() {
  DefineAcaoMovimento(QStringLiteral("PreviewGeral"), [](TEstoqueSaida& T) { PreviewGeralClick(T, false); });
  DefineAcaoMovimento(QStringLiteral("BtImprimir"), [](TEstoqueSaida& T) { PreviewGeralClick(T, true); });
  // This action and "BtPrint" differ only in the flag: false previews the selected title, true
  // prints it.
  DefineAcaoMovimento(QStringLiteral("BtSigaImprimir"), [](TEstoqueSaida& T) { SigaImprimirClick(T, false); });
  DefineAcaoMovimento(QStringLiteral("BtPrint"), [](TEstoqueSaida& T) { SigaImprimirClick(T, true); });
  DefineAcaoMovimento(QStringLiteral("BtSaidaImprimir"), [](TEstoqueSaida& T) { SaidaImprimirClick(T); });
  DefineAcaoMovimento(QStringLiteral("Btx1"), [](TEstoqueSaida& T) { SaidaImprimirClick(T); });
  DefineAcaoMovimento(QStringLiteral("BtRecPagPromissoria"), [](TEstoqueSaida& T) {
    // The action can be fired with no document listed, and company and number would then both be
    // empty.
    if (!T.Arq->Venda.Active() || T.Arq->Venda.IsEmpty()) return;
    faturamov::ImprimeNotasPromissorias(T.Sessao(), campoImp(T, "empresa"), campoImp(T, "numero"));
  });
}
