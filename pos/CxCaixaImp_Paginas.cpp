// The till's page prints: the A5 note, the A4 note (also of a dispatch or a
// custody), and the quick letter layouts of 80 and 135 columns on the raw printer.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "reports/Nota01.h"
#include "reports/Nota02.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"

using namespace recibo;

namespace {

// The consumer typed for the fiscal document, as the notes show it over the
// customer's fields.
QStringList consumidorPagina(const Registro& cf) {
  // The lines go straight into the QrCpf box of the A5 and A4 notes, so their order here is the
  // order on paper. Both callers ask for them once the record's cpf is filled; a blank name or
  // address still prints its label.
  return {QStringLiteral("Nome:") + cf[QStringLiteral("cliente")],
          QStringLiteral("Cpf / Cnpj:") + cf[QStringLiteral("cpf")],
          QStringLiteral("Endereço:") + cf[QStringLiteral("endereco")]};
}

// Gives the statement's text alone, so values bound to the till's query do not travel with it. It
// suits statements that are complete as text; the customer's query binds values and is therefore
// opened through AbreClienteDoDocumento instead.
QString sqlDe(const TZQuery& q) { return q.SQL.Text(); }

// A card fee of a form of payment for a company (formapag by descricao: the
// company's row, else the row of no company); 0 without a row.
double taxaDe(const SessaoCaixa& S, const QString& forma, const QString& empresa) {
  // The result is a percentage, as ImprimirNotaA4 uses it: 5 stands for 5 %. The company goes in
  // as a bound value next to the description, for the condition that LinhaDaEmpresaSql appends.
  return Registro(S.Rede, QStringLiteral("select Administracao from formapag where descricao=:d") + LinhaDaEmpresaSql(),
                  {{QStringLiteral("d"), forma}, {QStringLiteral("empresa"), empresa}})
      .Num(QStringLiteral("Administracao"));
}

}  // namespace

// Fills the A5 report from the till's open queries, VendaX, VendaDetX and RecPag, which must be
// set for the document beforehand. The report object lives in this method, so printing and Fecha
// both happen before it returns.
void TCaixaImpressao::NotaSimplesA5() {
  const Relogio relogio(*this);
  TNSimplesA5 nota(sessao_);
  const Registro cf = balcaoDaNota(tabCab_, empresa_, numero_);
  // The cpf decides the whole box: a consumer typed with a name or address but no cpf leaves the
  // customer's own fields showing.
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    // The box takes its left edge and width from Linha1 and starts 3 below it, so it follows that
    // line if the layout moves it.
    nota.QrCpf->Lines = consumidorPagina(cf);
    nota.QrCpf->Width = nota.Linha1->Width;
    nota.QrCpf->Left = nota.Linha1->Left;
    nota.QrCpf->Top = nota.Linha1->Top + 3;
    nota.QrCpf->Visible = true;
  }
  // The report gets datasets of its own on the same statements, so its walk through the rows does
  // not move the cursors of the till's queries.
  AbreConsulta(&nota.VendaX, sessao_.Rede, sqlDe(VendaX));
  // Its statement binds the name and company: opened again with them.
  AbreClienteDoDocumento(&nota.ClienteX, sessao_, Txt(VendaX, QStringLiteral("cliente")), empresa_);
  AbreConsulta(&nota.VendaDetX, sessao_.Rede, sqlDe(VendaDetX));
  nota.VendaX.First();
  nota.ClienteX.First();
  // The item discounts further down read numero and empresa from this dataset's current row, so it
  // has to stand on a row by then.
  nota.VendaDetX.First();
  nota.QrNF->Caption = Txt(nota.VendaX, QStringLiteral("nf"));
  nota.DataVenda->Caption = agora_.DataTexto;
  const QString cgc = Txt(nota.ClienteX, QStringLiteral("cgc"));
  // The company's number is preferred and the person's cpf is the fallback; the A4 note tries them
  // the other way round. Testing the digits keeps a field that holds just the mask's dots and
  // dashes from hiding the other number.
  nota.CpfCnpj->Caption = !SoNumeros(cgc).trimmed().isEmpty() ? cgc : Txt(nota.ClienteX, QStringLiteral("cpf"));
  nota.Imagem->Picture = logo_;
  nota.QrMensagem->Caption = sessao_.Config.LinhaEmpresa3;
  nota.QrDados->Caption = sessao_.Config.LinhaEmpresa2;
  nota.EmpresaVenda->Caption = sessao_.Config.LinhaEmpresa1;
  nota.QrTipoNota->Caption = tipoDocumento_;
  QStringList memo;
  for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) {
    // Made once for the row, since the due part and the paid part of the line print the same text.
    const QString valor =
        sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(Num(RecPag, QStringLiteral("valororiginal")));
    QString l = QStringLiteral("Pag Doc:") + Txt(RecPag, QStringLiteral("documento")) + QStringLiteral("  Venc:") +
                Data(RecPag, QStringLiteral("datavencimento")) + QStringLiteral("  ") + valor + QStringLiteral("  ") +
                Txt(RecPag, QStringLiteral("formapagamento")) + QStringLiteral("  Doc.:") +
                Txt(RecPag, QStringLiteral("numerodocumento"));
    // A valorreal above zero is what marks the row as paid here; the payment date is not tested
    // and prints as it stands.
    if (Num(RecPag, QStringLiteral("valorreal")) > 0)
      l += QStringLiteral("  Pago:") + Data(RecPag, QStringLiteral("datapagamento")) + QStringLiteral("  ") + valor;
    memo << l;
  }
  // The memo has one line for each receivable, and its size also sets the heights further down.
  nota.QRMemo1->Lines = memo;
  // The sold items' discounts, of the document's own lines (a service order's
  // in osdet): a line given back is stored with the sale as "X" (the till's
  // "D"), and one removed from the stored sale as "R"; the discount of neither
  // is a discount of this sale. A consigned or rental line holds its discount
  // for each unit it charges (each day of a rental): its whole is summed.
  const double descontoItens =
      SomaCampo(NomeSqlSeguro(tabDet_), SqlDescontoDaLinha(),
                CondicaoLinhaPropriaDaNota + QStringLiteral(" and numero=") +
                    EntreAspas(Txt(nota.VendaDetX, QStringLiteral("numero"))) + QStringLiteral(" and empresa=") +
                    EntreAspas(Txt(nota.VendaDetX, QStringLiteral("empresa"))),
                QStringLiteral("rede"));
  // The memo grows by 20 for each payment over a base of 40, and the footer stays 110 taller than
  // the memo: three payments give 100 and 210. The memo's height has to be set first, because the
  // footer is worked from it.
  nota.QRMemo1->Height = 20 * memo.size() + 40;
  nota.Rodape->Height = nota.QRMemo1->Height + 110;
  // TOTAL is already net of the discounts, so the gross figure is rebuilt by adding them back.
  // With a total of 90, a document discount of 4 and item discounts of 6, the note shows 100, 10
  // and 90.
  const double total = Num(nota.VendaX, QStringLiteral("TOTAL")),
               desconto = Num(nota.VendaX, QStringLiteral("DESCONTOTOTAL"));
  nota.TotSoma->Caption = Din(total + desconto + descontoItens);
  nota.TotDesconto->Caption = Din(desconto + descontoItens);
  nota.Liquido->Caption = Din(total);
  // The calling form is minimized around the print and brought back by the matching call with
  // false after it; a new exit between the two would have to restore it as well.
  MinimizaOrigem(Origem, true);
  ImprimeVisualizaRelatorio(Origem, nota.NSimplesA5.get(), nullptr, nullptr, nullptr, Modo);
  nota.Fecha();
  MinimizaOrigem(Origem, false);
}

// Fills the A4 report for a sale from the till's open queries. The report is held by a shared
// pointer, with notaA4_ as a mere observer of it, so that FormShow can run the same filled note
// again while something still holds it.
void TCaixaImpressao::ImprimirNotaA4() {
  const Relogio relogio(*this);
  auto nota = std::make_shared<TCaixaSimplesA4>(sessao_.Rede);
  notaA4_ = nota;
  const Registro cf = balcaoDaNota(tabCab_, empresa_, numero_);
  if (!cf[QStringLiteral("cpf")].isEmpty()) {
    nota->QrCpf->Lines = consumidorPagina(cf);
    nota->QrCpf->Width = nota->Linha1->Width;
    nota->QrCpf->Left = nota->Linha1->Left;
    nota->QrCpf->Top = nota->Linha1->Top + 3;
    // The height runs from the top of LbNome to the bottom of LbReferencia, so the box spans the
    // customer's fields: with LbNome at 10 and LbReferencia at 60, 15 high, it is 65.
    nota->QrCpf->Height = nota->LbReferencia->Top + nota->LbReferencia->Height - nota->LbNome->Top;
    nota->QrCpf->Visible = true;
    // The header band shrinks to four fifths when the box replaces the fields. The arithmetic is
    // on whole numbers and drops the fraction: 201 becomes 160.
    nota->Cabecalho->Height = static_cast<int>(nota->Cabecalho->Height) * 80 / 100;
  }
  AbreConsulta(&nota->VendaX, sessao_.Rede, sqlDe(VendaX));
  AbreClienteDoDocumento(&nota->Cliente, sessao_, Txt(VendaX, QStringLiteral("cliente")), empresa_);
  AbreConsulta(&nota->VendaDetX, sessao_.Rede, sqlDe(VendaDetX));
  // The goods of the sale: those given back or removed are none of them.
  double itens = 0;
  // Counting walks the report's own item dataset to its end, which is why it is put back on the
  // first row right after the loop.
  for (nota->VendaDetX.First(); !nota->VendaDetX.Eof(); nota->VendaDetX.Next())
    if (LinhaPropriaDaNota(nota->VendaDetX)) itens += Num(nota->VendaDetX, QStringLiteral("qtde"));
  nota->VendaDetX.First();
  nota->VendaX.First();
  nota->Cliente.First();
  nota->QtdeItens->Caption = Qtd(itens);
  if (!RazaoSocial) nota->QrRsocial->Visible = nota->QrNome->Visible = false;
  // A CPF that holds only the empty mask counts as none.
  const QString cpf = Txt(nota->Cliente, QStringLiteral("cpf"));
  // The cpf comes first here and the cgc is the fallback, the reverse of the A5 note.
  nota->CpfCnpj->Caption = !SoNumeros(cpf).trimmed().isEmpty() ? cpf : Txt(nota->Cliente, QStringLiteral("cgc"));
  nota->DataVenda->Caption = agora_.DataTexto;
  nota->QrNumero->Caption = Txt(nota->VendaX, QStringLiteral("numero"));
  nota->Imagem->Picture = logo_;
  nota->EmpresaVenda->Caption = sessao_.Config.LinhaEmpresa1;
  nota->QrDados->Caption = sessao_.Config.LinhaEmpresa2;
  nota->QrMensagem->Caption = sessao_.Config.LinhaEmpresa3;
  nota->QrTipoNota->Caption = tipoDocumento_;
  // The payments: the amount before the card fee of each form; a fee of 100
  // leaves no such amount to tell.
  QStringList memo;
  for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) {
    const QString forma = Txt(RecPag, QStringLiteral("formapagamento"));
    // The fee is looked up for the receivable's own company, or the session's when the row names
    // none. The amount before the fee is found by division, since the fee was taken from the
    // larger amount: 95 at 5 % gives 95 * 100 / 95 = 100, while adding 5 % to 95 would give 99,75.
    // A fee of 100 would divide by zero, so from there on the amount stays blank.
    const double taxa = taxaDe(sessao_, forma, PrimeiroPreenchido(Txt(RecPag, QStringLiteral("empresa")), sessao_.Empresa)),
                 previsto = Num(RecPag, QStringLiteral("valorprevisto"));
    // At the cent once, as the receipt gives it: 4,02 at 20 % is 5,03 (the
    // double, 5,02499..., printed 5,02).
    const QString valor =
        taxa >= 100 ? QString() : Din(double(DinheiroDoCalculo(taxa != 0 ? previsto * 100 / (100 - taxa) : previsto)));
    // The label tells the two cases apart: "Doc.:" for a form with a fee, "Doc:" for one without.
    // The currency sign prints even when the amount is blank.
    QString l = QStringLiteral("Doc:") + Txt(RecPag, QStringLiteral("documento")) + QStringLiteral("  Venc:") +
                Data(RecPag, QStringLiteral("datavencimento")) + QStringLiteral("  ") + sessao_.Config.SimboloMoeda +
                QLatin1Char(':') + valor + QStringLiteral("  ") + forma +
                (taxa != 0 ? QStringLiteral("  Doc.:") : QStringLiteral("  Doc:")) +
                Txt(RecPag, QStringLiteral("numerodocumento"));
    // A paid row tells its payment whether or not its form has a fee.
    if (Num(RecPag, QStringLiteral("valorreal")) > 0)
      l += QStringLiteral(" Pg:") + Data(RecPag, QStringLiteral("datapagamento")) + QLatin1Char(' ') +
           sessao_.Config.SimboloMoeda + QLatin1Char(':') + valor;
    memo << l;
  }
  // The configured closing text may hold several lines, so everything is joined and split again at
  // the line breaks to give the memo one entry for each. Without payments the joined text starts
  // with a break, which leaves a blank first line.
  nota->QrMemo1->Lines =
      QString(memo.join(QLatin1Char('\n')) + QLatin1Char('\n') + sessao_.Config.VendaMemo).split(QLatin1Char('\n'));
  const double total = Num(nota->VendaX, QStringLiteral("TOTAL")),
               desconto = Num(nota->VendaX, QStringLiteral("DESCONTOTOTAL"));
  // These figures work with the document's discount alone: a total of 90 with a discount of 10
  // shows 100. The discounts of single items, which the A5 note adds in, are not part of them.
  nota->Soma->Caption = Din(total + desconto);
  // Without a discount both the figure and its label are hidden, so no lone zero or caption is
  // left on the note.
  if (desconto > 0) nota->Desconto->Caption = Din(desconto);
  else nota->Desconto->Visible = nota->LbOutrosDescontos->Visible = false;
  nota->ValorLiquido = total;
  nota->Liquido->Caption = Din(total);
  // The weight is worked out for this paper setting alone, as it costs one query on estoque for
  // each line of the sale. The loop walks the till's VendaDetX, so the report's dataset stays on
  // its first row.
  if (sessao_.Config.CaixaPapel == QLatin1String("PERSONALIZADO")) {
    double peso = 0;
    // A line in a related unit (a box of 12) weighs the stocked units it holds;
    // one given back or removed weighs nothing of this sale.
    for (VendaDetX.First(); !VendaDetX.Eof(); VendaDetX.Next()) {
      if (!LinhaPropriaDaNota(VendaDetX)) continue;
      const double relacionada = Num(VendaDetX, QStringLiteral("qtderelacionada"));
      // Quantity times units held times the product's weight: 2 boxes of 12 at 0,5 each add 2 * 12
      // * 0,5 = 12. A related quantity of zero or less counts as 1, so an ordinary line weighs its
      // plain quantity.
      peso += Num(VendaDetX, QStringLiteral("qtde")) * (relacionada > 0 ? relacionada : 1) *
              Registro(sessao_.Rede,
                       QStringLiteral("select peso from estoque where empresa=") +
                           EntreAspas(Txt(VendaDetX, QStringLiteral("empresa"))) + QStringLiteral(" and codigo=") +
                           EntreAspas(Txt(VendaDetX, QStringLiteral("codigo"))) + QStringLiteral(" limit 0,1"))
                  .Num(QStringLiteral("peso"));
    }
    // The loop used up the till's own query; it is set back for whatever reads the items next.
    VendaDetX.First();
    if (peso > 0) {
      nota->LbPeso->Visible = nota->QrPEso->Visible = true;
      nota->QrPEso->Caption = Qtd(peso);
    }
  }
  // Here the number of copies picks the route: two or more go out with "P" and that count, while
  // zero or one takes "V" with a single copy. Modo plays no part in this first run; FormShow uses
  // it.
  if (Vias > 1) ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("P"), Vias);
  else ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("V"), 1);
}

// The observer is turned into an owner for the length of the call, so the note cannot vanish while
// it runs. If its last holder has already let go, nothing happens.
void TCaixaImpressao::FormShow() {
  if (const std::shared_ptr<TFormularioImpressao> nota = notaA4_.lock())
    ExecutaFormularioFortes(nota, QStringLiteral("S"), Modo, 1);
}

// Reuses the A4 sale layout as a delivery paper without prices. Both statements are run as given,
// so they must be complete, and the header must supply cliente, empresa, numero, placa and
// OBSERVACAO. Modo_ is stored in the member, where a later FormShow finds it; Vias_ serves this
// call alone and leaves the member Vias as it was.
void TCaixaImpressao::ImpNotaExpedicao(const QString& SqlCabecalho, const QString& SqlItens, const QString& Modo_,
                                       double Quantidade, int Vias_, const QString& Numero, const QString& Tipo) {
  const Relogio relogio(*this);
  Modo = Modo_;
  auto nota = std::make_shared<TCaixaSimplesA4>(sessao_.Rede);
  notaA4_ = nota;
  AbreConsulta(&nota->VendaX, sessao_.Rede, SqlCabecalho);
  nota->VendaX.First();
  // Customer and company come from the header row, so the header has to be open and on its first
  // row by now.
  AbreClienteDoDocumento(&nota->Cliente, sessao_, Txt(nota->VendaX, QStringLiteral("cliente")),
                         Txt(nota->VendaX, QStringLiteral("empresa")));
  nota->Cliente.First();
  AbreConsulta(&nota->VendaDetX, sessao_.Rede, SqlItens);
  nota->VendaDetX.First();
  const QString numeroCabecalho = Txt(nota->VendaX, QStringLiteral("numero"));
  nota->DataVenda->Caption = agora_.DataTexto;
  // The caller's number wins, then the header's placa, then the header's own number. With no
  // Numero, a placa of ABC1234 and number 15, the note shows ABC1234.
  nota->QrNumero->Caption =
      !Numero.isEmpty() ? Numero : PrimeiroPreenchido(Txt(nota->VendaX, QStringLiteral("placa")), numeroCabecalho);
  nota->Imagem->Picture = logo_;
  nota->QrMensagem->Caption = sessao_.Config.LinhaEmpresa3;
  nota->QrDados->Caption = sessao_.Config.LinhaEmpresa2;
  nota->EmpresaVenda->Caption = sessao_.Config.LinhaEmpresa1;
  // Everything that belongs to money goes, headings and column lines included, since this paper
  // lists goods and not values. Hidden elements keep their positions, which the lines below still
  // read.
  for (TRLElement* e : std::initializer_list<TRLElement*>{
           nota->Soma, nota->LbTotalNota, nota->Liquido, nota->Desconto, nota->LbOutrosDescontos, nota->LbTotalPagar,
           nota->LbTotal, nota->QrTotal, nota->LbDesconto, nota->QrDesconto, nota->LbAcrescimo, nota->QrAcrescimo,
           nota->LbPreco, nota->QrPrecoVenda, nota->Col2, nota->Col3, nota->Col4, nota->Col5})
    e->Visible = false;
  nota->QrVisto->Caption = QStringLiteral("Recebido");
  // Quantity moves into the place of the hidden total column and unit into that of the hidden
  // discount column, heading and field together. The description is then widened over the space
  // set free.
  nota->LbQtde->Left = nota->QrQtde->Left = nota->LbTotal->Left;
  nota->LbQtde->Width = nota->QrQtde->Width = nota->LbTotal->Width;
  nota->LbUnidade->Left = nota->QrUnidade->Left = nota->LbDesconto->Left;
  nota->LbUnidade->Width = nota->QrUnidade->Width = nota->LbDesconto->Width;
  nota->LbDetalhada->Width = nota->QrDetalhada->Width = 481;
  nota->QrDetalhada->DataField = QStringLiteral("detalhada");
  const QString cpf = Txt(nota->Cliente, QStringLiteral("cpf"));
  nota->CpfCnpj->Caption = !cpf.isEmpty() ? cpf : Txt(nota->Cliente, QStringLiteral("cgc"));
  nota->PrCaixaSimplesA4->DataSource = &nota->DsVendaDetX;
  // The font in force is copied, resized and set again, so the element keeps its typeface and
  // style and changes in size alone.
  kv::rel::Fonte fonte = nota->QrTipoNota->FonteEfetiva();
  fonte.Tamanho = 10;
  nota->QrTipoNota->SetFont(fonte);
  // The title carries the header's number even when the caller passed another one for QrNumero.
  // For header number 15, a Tipo of "Custódia" gives "Custódia 15" and an empty one gives
  // "Expedição 15".
  nota->QrTipoNota->Caption = !Tipo.isEmpty() ? QString(Tipo + QLatin1Char(' ') + numeroCabecalho)
                                              : QStringLiteral("Expedição ") + numeroCabecalho;
  nota->QtdeItens->Caption = Qtd(Quantidade);
  QStringList memo;
  const QString obs = Txt(nota->VendaX, QStringLiteral("OBSERVACAO"));
  // The dashed rule belongs to the remark: without a remark the memo starts directly with the
  // statement below.
  if (!obs.isEmpty()) memo << obs << Rep(u'-', 100);
  // The comparison is exact, accent and capital included. Any other Tipo, an empty one too, prints
  // the confirmation of receipt instead of the custody terms.
  if (Tipo != QStringLiteral("Custódia"))
    memo << QStringLiteral("Confirmo Recebimento de Todas as Mercadorias acima citadas.");
  else
    memo << QStringLiteral(
                "As Mercadorias Relacionadas nesta nota de Custódia devem ser Retiradas no prazo máximo de "
                "5 dias. ")
         << QStringLiteral(
                "Atenção: O extravio desta Nota de Custódia impossibilitará a Retirada dos Materiais acima.");
  nota->QrMemo1->Lines = memo;
  // A single copy follows the mode the caller chose, with the same arguments FormShow uses; two or
  // more go out with "P" whatever the mode.
  if (Vias_ >= 2) ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("P"), Vias_);
  else ExecutaFormularioFortes(nota, QStringLiteral("S"), Modo, 1);
}

// ---------------------------------------------------------------------------
// The quick letter layouts on the raw printer
// ---------------------------------------------------------------------------

namespace {

// Payments of the header work row as the document's receipt reads it (a
// stored document's own), as the letter layouts print them.
void pagamentosCarta(const QString& Moeda, QStringList& l, const Registro& cf, const QString& indentDinheiro,
                     const QString& indentForma) {
  // The first amount is cash and has no form of its own, so its wording comes whole from the
  // caller's indentDinheiro.
  if (Presente(cf.Num(QStringLiteral("PAGAMENTO1"))))
    l << indentDinheiro + Moeda + QLatin1Char(':') + Din(cf.Num(QStringLiteral("PAGAMENTO1")));
  // Amounts 2 to 4 pair with the form of the same number: PAGAMENTO3 prints under forma3. A slot
  // without an amount is skipped, so no empty payment line appears.
  for (int n = 2; n <= 4; ++n) {
    const double v = cf.Num(QStringLiteral("PAGAMENTO%1").arg(n));
    if (Presente(v))
      l << indentForma + Plano(cf[QStringLiteral("forma%1").arg(n)]) + QLatin1Char(' ') + Moeda +
               QStringLiteral(": ") + Din(v);
  }
}

}  // namespace

// Builds the whole page as a list of text lines and hands it to enviaBruto in one go, returning
// its result. It reads VendaX, VendaDetX and Cliente as they stand, so they must be open for the
// document. RecPag is opened again on the way, which replaces the rows it held.
bool TCaixaImpressao::ImprimirCartaRapidoComprimida(const QString& TipoDocumento, const QString& Numero) {
  const Relogio relogio(*this);
  // Cleared before any work, so a message left by an earlier print is not taken for one of this
  // print.
  falha_.clear();
  const int W = 135;
  const QString tr = Rep(u'-', W);
  // SI is the control code that switches dot-matrix printers to condensed print, which the 135
  // columns need. It is put in front of text that is already centred, so this unprinted character
  // does not count towards the width.
  QStringList l{QString(SI) + QLatin1Char(' '), QStringLiteral(" "), QStringLiteral(" ")};
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    l << QString(SI) + CentroInteiro(Plano(e), W);
  l << QStringLiteral(" ") << QString(SI) + CentroInteiro(Plano(TipoDocumento) + QStringLiteral(" - ") + agora_.DataTexto, W)
    << QStringLiteral(" ");
  l << QString(SI) + tr;
  // The cut to 43 comes last, so the blanks that TiraEspacos takes out do not use up any of the
  // columns.
  auto p43 = [](const QString& t) { return TiraEspacos(Plano(t)).left(43); };
  l << QString(SI) + QStringLiteral("Numero     :") + Numero;
  l << QString(SI) + QStringLiteral("Cliente    :") + p43(venda_.Cliente);
  l << QString(SI) + QStringLiteral("Endereco   :") + p43(Txt(Cliente, QStringLiteral("endereco"))) + QLatin1Char(' ') +
           TiraEspacos(Txt(Cliente, QStringLiteral("numero")));
  l << QString(SI) + QStringLiteral("Complemeto :") + p43(Txt(Cliente, QStringLiteral("referencia")));
  l << QString(SI) + QStringLiteral("Bairro     :") + p43(Txt(Cliente, QStringLiteral("bairro")));
  l << QString(SI) + QStringLiteral("Cidade     :") + TiraEspacos(Plano(Txt(Cliente, QStringLiteral("cidade")))) +
           QStringLiteral("   UF.:") + TiraEspacos(Txt(Cliente, QStringLiteral("estado")));
  l << QString(SI) + QStringLiteral("Telefones  :") + TiraEspacos(Txt(Cliente, QStringLiteral("foneresidencial"))) +
           QStringLiteral(" / ") + TiraEspacos(Txt(Cliente, QStringLiteral("fonecomercial")));
  l << QString(SI) + QStringLiteral("Contato    :") + TiraEspacos(Plano(Txt(Cliente, QStringLiteral("apelido")))) +
           QStringLiteral("      Vendedor:") + venda_.Vendedor;
  l << QString(SI) + tr
    << QString(SI) + QStringLiteral(
                         "                  Descricao do Produto                  |  UND  |   IPI   | "
                         "Referencia  | Quantidade | Valor Unitario |   Valor Total  ")
    << QString(SI) + tr;
  for (VendaDetX.First(); !VendaDetX.Eof(); VendaDetX.Next()) {
    const double qt = Num(VendaDetX, QStringLiteral("qtde"));
    // The widths and separators add up to 135, the length of the rule, and follow the heading
    // above: widening one column means narrowing another in both. The leftJustified fields are
    // padded but not cut, so a code longer than 13 shows in full and pushes the rest to the right.
    l << Esq(Txt(VendaDetX, QStringLiteral("descricao")), 56) + QStringLiteral("|  ") +
             Txt(VendaDetX, QStringLiteral("unidade")).leftJustified(3) + QStringLiteral("  |   ") +
             Txt(VendaDetX, QStringLiteral("ipi")).leftJustified(3) + QStringLiteral("   |") +
             Txt(VendaDetX, QStringLiteral("codigo")).leftJustified(13) + QLatin1Char('|') +
             Dir(FormatFloat(QStringLiteral("#,##0.000"), qt), 12) + QLatin1Char('|') +
             Dir(Din(Unitario(Num(VendaDetX, QStringLiteral("total")), qt,
                              Num(VendaDetX, QStringLiteral("precovenda")))),
                 16) +
             QLatin1Char('|') + Dir(Din(Num(VendaDetX, QStringLiteral("total"))), 16);
  }
  l << tr;
  const double desconto = Num(VendaX, QStringLiteral("DESCONTOTOTAL")), total = Num(VendaX, QStringLiteral("TOTAL"));
  // The total is already net, so the discount is shown for information and not subtracted again.
  l << (desconto > 0 ? QString(Rep(u' ', 65) + QStringLiteral("  Desconto: ") + Din(desconto) +
                               QStringLiteral(" Total a  Pagar: ") + Din(total))
                     : Rep(u' ', 75) + QStringLiteral("Total a Pagar: ") + Din(total));
  l << QString();
  // The receivables of the sale's number in its company; not its freight
  // payable ("-FR"), the shop's debt to the carrier.
  VendaDetX.First();
  // The item loop left the query past its last row, so it is set back before the number is read.
  const QString numero = Txt(VendaDetX, QStringLiteral("numero"));
  AbreConsultaParametros(&RecPag, sessao_.Rede,
                         QStringLiteral("select * from recpag where ") +
                             CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d")) +
                             QStringLiteral(" and Documento<>:fr and empresa=:e order by Documento"),
                         {{QStringLiteral("d"), numero},
                          {QStringLiteral("fr"), FreteDoDocumento(numero)},
                          {QStringLiteral("e"), Txt(VendaX, QStringLiteral("empresa"))}});
  RecPag.First();
  // A sale without receivables still shows how it was paid: the amounts then come from the
  // document's header record.
  if (RecPag.IsEmpty()) {
    pagamentosCarta(sessao_.Config.SimboloMoeda, l, balcaoDaNota(tabCab_, empresa_, numero_),
                    QStringLiteral("    Em Dinheiro  "), QStringLiteral("    Em "));
  } else {
    for (; !RecPag.Eof(); RecPag.Next()) {
      QString t = QStringLiteral("Pag Doc:") + Txt(RecPag, QStringLiteral("documento")) + QStringLiteral("  Venc:") +
                  Data(RecPag, QStringLiteral("datavencimento")) + QStringLiteral("  ") + sessao_.Config.SimboloMoeda +
                  QLatin1Char(':') + Din(Num(RecPag, QStringLiteral("valorprevisto"))) + QStringLiteral("  ") +
                  Txt(RecPag, QStringLiteral("formapagamento"));
      // Here the payment date decides whether a row is paid, and the paid amount is valorreal,
      // apart from the expected one earlier in the line.
      if (!Data(RecPag, QStringLiteral("datapagamento")).isEmpty())
        t += QStringLiteral("  Pago:") + Data(RecPag, QStringLiteral("datapagamento")) + QStringLiteral("  ") +
             sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(Num(RecPag, QStringLiteral("valorreal")));
      l << t;
    }
  }
  l << QString() << tr;
  for (int i = 0; i < 5; ++i) l << QString();
  if (sessao_.Config.ConfigLocalAtiva(QStringLiteral("imprimeassinaturaclientecaixa"))) {
    // The 15 blanks match the length of "Assinatura    :" on the next line, so the rule to sign on
    // stands right above the customer's name and is as long as the name.
    l << QString(SI) + Rep(u' ', 15) + Rep(u'_', static_cast<int>(venda_.Cliente.size()));
    l << QString(SI) + QStringLiteral("Assinatura    :") + TiraEspacos(Plano(venda_.Cliente));
  }
  for (int i = 0; i < 3; ++i) l << QString();
  return enviaBruto(l, true);
}

// The 80-column counterpart of the condensed letter, built and sent the same way and with the same
// need for open queries. It takes no number from the caller and prints the one on the first item
// row.
bool TCaixaImpressao::ImprimirCartaRapido(const QString& TipoDocumento) {
  const Relogio relogio(*this);
  falha_.clear();
  const int W = 80;
  const QString tr = Rep(u'-', W);
  QStringList l{QString(SI) + QLatin1Char(' '), QStringLiteral(" "), QStringLiteral(" ")};
  for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
    l << CentroInteiro(Plano(e), W);
  l << QStringLiteral(" ") << CentroInteiro(Plano(TipoDocumento), W) << QStringLiteral(" ");
  VendaDetX.First();
  // The rewind above serves twice: it gives the row this number is read from, and it is the start
  // of the item loop, which does no rewind of its own.
  const QString numero = Txt(VendaDetX, QStringLiteral("numero"));
  l << tr
    << QStringLiteral("| Data: ") + agora_.DataTexto + QStringLiteral(" Hora:") + agora_.HoraTexto + QStringLiteral("  Numero:") +
           numero + QStringLiteral(" Vendedor:") + venda_.Vendedor
    << tr;
  l << QStringLiteral("|  Codigo   | Qtde |            Descricao              |Und|Preco ") +
           sessao_.Config.SimboloMoeda + QStringLiteral("| Total ") + sessao_.Config.SimboloMoeda +
           QStringLiteral("  |");
  l << tr;
  for (; !VendaDetX.Eof(); VendaDetX.Next()) {
    const double qt = Num(VendaDetX, QStringLiteral("qtde"));
    // Columns and bars add up to 80: 11, 6, 35, 3, 8 and 10 for the fields and 7 bars. A change of
    // one width has to be balanced by another and repeated in the heading.
    l << QLatin1Char('|') + Txt(VendaDetX, QStringLiteral("codigo")).leftJustified(11) + QLatin1Char('|') +
             Esq(Qtd(qt), 6) + QLatin1Char('|') + Esq(Plano(Txt(VendaDetX, QStringLiteral("descricao"))), 35) +
             QLatin1Char('|') + Txt(VendaDetX, QStringLiteral("unidade")).leftJustified(3) + QLatin1Char('|') +
             Dir(Din(Unitario(Num(VendaDetX, QStringLiteral("total")), qt,
                              Num(VendaDetX, QStringLiteral("precovenda")))),
                 8) +
             QLatin1Char('|') + Dir(Din(Num(VendaDetX, QStringLiteral("total"))), 10) + QLatin1Char('|');
  }
  l << tr;
  const double desconto = Num(VendaX, QStringLiteral("DESCONTOTOTAL")), total = Num(VendaX, QStringLiteral("TOTAL"));
  // The whole text is aligned to the right edge of the page, so it ends at column 80 with or
  // without the discount part.
  l << Dir(desconto > 0 ? QString(QStringLiteral("Desconto: ") + Din(desconto) + QStringLiteral(" Total a  Pagar: ") +
                                  Din(total))
                        : QStringLiteral("Total a Pagar: ") + Din(total),
           W);
  l << QStringLiteral("    Cliente     :") + Plano(venda_.Cliente) << QString();
  // Besides document and company, this search asks for the sale's customer, so an entry of the
  // same document under another cliente stays out. The values are quoted into the statement, where
  // the condensed letter binds them.
  AbreConsulta(&RecPag, sessao_.Rede,
               QStringLiteral("select * from recpag where ") +
                   CondicaoEntradasDoDocumentoLiteral(QStringLiteral("documento"), Txt(VendaX, QStringLiteral("numero"))) +
                   QStringLiteral(" and cliente=") + EntreAspas(Txt(VendaX, QStringLiteral("cliente"))) +
                   QStringLiteral(" and empresa=") + EntreAspas(Txt(VendaX, QStringLiteral("empresa"))));
  RecPag.First();
  if (RecPag.IsEmpty()) {
    pagamentosCarta(sessao_.Config.SimboloMoeda, l, balcaoDaNota(tabCab_, empresa_, numero_),
                    QStringLiteral("    Em Dinheiro  "), QStringLiteral("    Em "));
  } else {
    // One short line for each entry, with its form and expected amount; due dates and payments
    // made are left to the condensed letter.
    for (; !RecPag.Eof(); RecPag.Next())
      l << QStringLiteral("  Em ") + Plano(Txt(RecPag, QStringLiteral("formapagamento"))) + QLatin1Char(' ') +
               sessao_.Config.SimboloMoeda + QLatin1Char(':') + Din(Num(RecPag, QStringLiteral("valorprevisto")));
  }
  l << QString() << tr << ObsOrcamento;
  // The blank lines move the paper on past the closing remark before the page is sent.
  for (int i = 0; i < 5; ++i) l << QString();
  return enviaBruto(l, true);
}
