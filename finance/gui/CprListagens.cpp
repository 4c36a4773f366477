/*
 * Builds the printed reports of the accounts: listings, cheque copy, custody list, totals per
 * party and customer invoice. Most of them pass through two steps: a DefinicaoListaCpr names
 * titles, columns and totals without touching data, and RelatorioListaCpr turns it into bands and
 * controls bound to a data source. The analytic listing instead fills the ready-made
 * TImpGenerico03 form, and two layouts are drawn by hand. RegistraModelosContas ties these
 * builders to template names, so that a report asked for by name is built from the variables and
 * datasets of its context.
 */
#include "finance/gui/CprListagens.h"

#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/ChequeRegras.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/DbFastReport.h"
#include "reports/ImpGenerico03.h"
#include "reports/ModelosRelatorio.h"
#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

using kv::rel::Alinhamento;

namespace {

// The amount mask comes before the date format, so a date column passes {} for the mask to reach
// the last argument.
ColunaListaCpr colCpr(const QString& t, double w, const QString& c, Alinhamento a = Alinhamento::Esquerda,
                      bool cresce = false, const QString& m = QString(), const QString& data = QString()) {
  return {t, w, c, a, cresce, m, data};
}

// Heading of the party column. Kinds outside the three pairs, Perdido among them, take the word
// the flag selects: the synthetic layouts pass true and get "Fornecedor", the others pass false
// and get "Cliente".
QString parteDoTipoCpr(TipoConta t, bool perdidoFornecedor) {
  switch (t) {
    case TipoConta::Pagar:
    case TipoConta::Pagas:
      return QStringLiteral("Fornecedor");
    case TipoConta::Receber:
    case TipoConta::Recebido:
      return QStringLiteral("Cliente");
    case TipoConta::ComissaoPagar:
    case TipoConta::ComissaoPaga:
      return QStringLiteral("Vendedor");
    default:
      return perdidoFornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente");
  }
}

// The settled kinds; for these the layouts add the payment date and the amount really paid.
bool pagoCpr(TipoConta t) { return t == TipoConta::Pagas || t == TipoConta::Recebido || t == TipoConta::ComissaoPaga; }

}  // namespace

// Name and logo are looked up separately, first in the company's own row and then in the general
// settings, which fill only what is still missing. A company with a name but no logo prints its
// own name beside the general logo. An empty Empresa goes straight to the general settings.
CabecalhoCpr LeCabecalhoCpr(const SessaoFinanceiro& S, const QString& Empresa) {
  CabecalhoCpr c;
  TZQuery q(S.Rede);
  if (!Empresa.isEmpty()) {
    AbreConsultaParametros(&q, S.Rede,
                           QStringLiteral("select empresanomecompleto, logomarca from empresa where descricao=:e limit 1"),
                           {{QStringLiteral("e"), Empresa}});
    if (!q.IsEmpty()) {
      c.Nome = q.Fields(0)->AsString();
      // Bytes that hold no picture leave the logo null, and that is what sends the code to the
      // general one below.
      c.Logo.loadFromData(q.Fields(1)->AsBytes());
    }
  }
  // The same query object serves the second select, so the first result is closed before it.
  q.Close();
  AbreConsulta(&q, S.Rede, QStringLiteral("select empresa, logomarca from configgeral limit 1"));
  if (!q.IsEmpty()) {
    // A name made only of blanks counts as missing.
    if (c.Nome.trimmed().isEmpty()) c.Nome = q.Fields(0)->AsString();
    if (c.Logo.isNull()) c.Logo.loadFromData(q.Fields(1)->AsBytes());
  }
  return c;
}

// Only Titulo1, the columns, the totals and the flags are set here; company name, third title and
// logo are the caller's to fill. A Layout that matches none of the names gives back a definition
// without title or columns.
DefinicaoListaCpr DefinicaoListagemCpr(const QString& Layout, TipoConta Tipo, const QString& TituloRelatorio,
                                       const QString& Moeda) {
  DefinicaoListaCpr d;
  const QString valor = QStringLiteral("Valor ") + Moeda;
  const Alinhamento dir = Alinhamento::Direita, cen = Alinhamento::Centro;
  const QString mascara = QStringLiteral("#,##0.00");
  const bool pago = pagoCpr(Tipo);
  // Both synthetic layouts share their columns; they differ in the title and in whether long texts
  // may grow onto further lines.
  if (Layout == u"CprSintetico" || Layout == u"CprSinteticoSemQuebrar") {
    const bool corta = Layout == u"CprSinteticoSemQuebrar";
    d.Titulo1 = (corta ? QStringLiteral("Listagem Sintética sem quebrar texto de ") : QStringLiteral("Listagem Sintética de ")) +
                TituloRelatorio;
    d.Corta = corta;
    // Each column takes its width plus a gap of 2. The nine common ones add up to 574 + 18, so the
    // columns chosen by kind below start at 592.
    d.Colunas << colCpr(QStringLiteral("Emp"), 60, QStringLiteral("Empresa"))
              << colCpr(parteDoTipoCpr(Tipo, true), 90, QStringLiteral("Cliente"), Alinhamento::Esquerda, true)
              << colCpr(QStringLiteral("Telefone"), 68, QStringLiteral("Telefone"))
              << colCpr(QStringLiteral("Chq/Ban/Agc"), 78, QStringLiteral("NumeroDocumento"))
              << colCpr(QStringLiteral("Documento"), 96, QStringLiteral("Documento"))
              << colCpr(QStringLiteral("NF"), 40, QStringLiteral("nf"))
              << colCpr(QStringLiteral("Emissão"), 46, QStringLiteral("DataDocumento"), cen, false, {}, QStringLiteral("dd/mm/yy"))
              << colCpr(Tipo == TipoConta::Perdido ? QStringLiteral("Vencido") : QStringLiteral("Vencim."), 46,
                        QStringLiteral("DataVencimento"), cen, false, {}, QStringLiteral("dd/mm/yy"))
              << colCpr(valor, 50, QStringLiteral("ValorPrevisto"), dir, false, mascara);
    // The tail of the row depends on the kind: settled accounts show what was paid and whether it
    // was reconciled, receivables the corrected amount, the rest only the form of payment.
    if (pago) {
      d.Colunas << colCpr(QStringLiteral("Pagam."), 42, QStringLiteral("DataPagamento"), cen, false, {}, QStringLiteral("dd/mm/yy"))
                << colCpr(valor, 60, QStringLiteral("ValorReal"), dir, false, mascara)
                << colCpr(QStringLiteral("Conc"), 26, QStringLiteral("Conciliado"));
    } else if (Tipo == TipoConta::Receber) {
      d.Colunas << colCpr(QStringLiteral("Forma Pag"), 60, QStringLiteral("FormaPagamento"), Alinhamento::Esquerda, true)
                << colCpr(QStringLiteral("Corrigido"), 60, QStringLiteral("Corrigido"), dir, false, mascara);
    } else {
      d.Colunas << colCpr(QStringLiteral("Forma Pag"), 130, QStringLiteral("FormaPagamento"));
    }
    d.Totais << TotalListaCpr{QStringLiteral("Total Previsto:"), QStringLiteral("ValorPrevisto")};
    // A total is tied to its column by field name. The open kinds other than Receber have no
    // ValorReal column, yet still sum it; RelatorioListaCpr then puts that sum on a line of its
    // own.
    if (Tipo == TipoConta::Receber)
      d.Totais << TotalListaCpr{QStringLiteral("Corrigido:"), QStringLiteral("Corrigido")};
    else
      d.Totais << TotalListaCpr{QStringLiteral("Total Real:"), QStringLiteral("ValorReal")};
    // The columns above ask to grow whatever the layout, so the flag is taken back here; otherwise
    // they would be created as memos.
    if (corta)
      for (ColunaListaCpr& c : d.Colunas) c.Cresce = false;
  } else if (Layout == u"CprHistorico") {
    d.Titulo1 = QStringLiteral("Listagem Sintética de ") + TituloRelatorio + QStringLiteral(" com Histórico");
    // Gives each row a second line with its history.
    d.Historico = true;
    // The party column is 76 wide for settled kinds and 180 for the others, because settled rows
    // also need room for the payment date.
    d.Colunas << colCpr(QStringLiteral("Empresa"), 50, QStringLiteral("Empresa"))
              << colCpr(parteDoTipoCpr(Tipo, false), pago ? 76 : 180, QStringLiteral("Cliente"), Alinhamento::Esquerda, true)
              << colCpr(QStringLiteral("Chq/Ban/Agc"), 130, QStringLiteral("NumeroDocumento"), Alinhamento::Esquerda, true)
              << colCpr(QStringLiteral("Documento"), 104, QStringLiteral("Documento"))
              << colCpr(QStringLiteral("NF"), 48, QStringLiteral("nf"))
              << colCpr(QStringLiteral("Emissão"), 60, QStringLiteral("DataDocumento"), cen)
              << colCpr(QStringLiteral("Vencimento"), 60, QStringLiteral("DataVencimento"), cen);
    if (pago)
      d.Colunas << colCpr(QStringLiteral("Pagamento"), 60, QStringLiteral("DataPagamento"), cen)
                << colCpr(valor, 52, QStringLiteral("ValorReal"), dir, false, mascara);
    else
      d.Colunas << colCpr(valor, 80, QStringLiteral("ValorPrevisto"), dir, false, mascara);
    // Settled rows have no ValorPrevisto column, so this sum drops to the lower line at the right
    // edge, while "Total Real" stands on the first line under its column, at 604 (588 of widths
    // and 16 of gaps).
    d.Totais << TotalListaCpr{QStringLiteral("Total Previsto..:"), QStringLiteral("ValorPrevisto")};
    if (pago) d.Totais << TotalListaCpr{QStringLiteral("Total Real..:"), QStringLiteral("ValorReal")};
  } else if (Layout == u"CprCobranca") {
    // TituloRelatorio isn't used here: the title is fixed. No totals are defined, so the report
    // gets no summary band.
    d.Titulo1 = QStringLiteral("Romaneio de Cobrança");
    // Some headings differ from the field behind them: CPF is read from CustoPrincipal and "Md
    // Atra" from ate7. The rows given to this layout must carry those figures under these field
    // names.
    d.Colunas << colCpr(QStringLiteral("Cliente"), 110, QStringLiteral("Cliente"), Alinhamento::Esquerda, true)
              << colCpr(QStringLiteral("CPF"), 66, QStringLiteral("CustoPrincipal"))
              << colCpr(QStringLiteral("Documento"), 86, QStringLiteral("Documento"))
              << colCpr(QStringLiteral("NF"), 40, QStringLiteral("nf"))
              << colCpr(QStringLiteral("Vencim."), 46, QStringLiteral("DataVencimento"), Alinhamento::Esquerda, false, {},
                        QStringLiteral("dd/mm/yy"))
              << colCpr(QStringLiteral("Atraso"), 32, QStringLiteral("diasatraso"), dir)
              << colCpr(QStringLiteral("Md Atra"), 38, QStringLiteral("ate7"), dir, false, QStringLiteral("0"))
              << colCpr(valor, 50, QStringLiteral("ValorPrevisto"), dir, false, mascara)
              << colCpr(QStringLiteral("Corrigido"), 46, QStringLiteral("Corrigido"), dir, false, mascara)
              << colCpr(QStringLiteral("Endereço / Bairro"), 126, QStringLiteral("Endereco"))
              << colCpr(QStringLiteral("Telefone"), 70, QStringLiteral("Telefone"));
  } else if (Layout == u"CprBoletosEmitidos") {
    // The title is fixed here too. The history is an ordinary growing column in this layout, not
    // the extra line that d.Historico would add.
    d.Titulo1 = QStringLiteral("Boletos Emitidos");
    d.Colunas << colCpr(QStringLiteral("Emp"), 60, QStringLiteral("Empresa"))
              << colCpr(parteDoTipoCpr(Tipo, false), 150, QStringLiteral("Cliente"), Alinhamento::Esquerda, true)
              << colCpr(QStringLiteral("Chq/Ban/Agc"), 60, QStringLiteral("NumeroDocumento"))
              << colCpr(QStringLiteral("Documento"), 106, QStringLiteral("Documento"))
              << colCpr(QStringLiteral("Emissão"), 54, QStringLiteral("DataDocumento"), cen)
              << colCpr(QStringLiteral("Vencimento"), 58, QStringLiteral("DataVencimento"))
              << colCpr(valor, 52, QStringLiteral("ValorPrevisto"), dir, false, mascara)
              << colCpr(QStringLiteral("Histórico"), 140, QStringLiteral("Historico"), Alinhamento::Esquerda, true)
              << colCpr(QStringLiteral("NF"), 60, QStringLiteral("nf"));
    d.Totais << TotalListaCpr{QStringLiteral("Total Previsto:"), QStringLiteral("ValorPrevisto")};
  }
  return d;
}

// Describes the accounts paid by one cheque. The cheque's own data isn't in the rows:
// ImprimeCopiaCheque puts it in the third title. The "Assinatura" column prints the endereco
// field.
DefinicaoListaCpr DefinicaoCopiaCheque(const QString& Moeda) {
  DefinicaoListaCpr d;
  d.Titulo1 = QStringLiteral("Cópia de Cheque");
  d.Fonte = 8;
  d.Historico = true;
  d.Colunas << colCpr(QStringLiteral("Valor ") + Moeda, 80, QStringLiteral("valorprevisto"), Alinhamento::Direita, false,
                      QStringLiteral("#,##0.00"))
            << colCpr(QStringLiteral("Documento"), 120, QStringLiteral("documento"))
            << colCpr(QStringLiteral("NF"), 40, QStringLiteral("nf"))
            << colCpr(QStringLiteral("Fornecedor"), 150, QStringLiteral("cliente"))
            << colCpr(QStringLiteral("Centro de Resultado"), 120, QStringLiteral("custoprincipal"))
            << colCpr(QStringLiteral("Plano de Contas"), 120, QStringLiteral("CustoSecundario"))
            << colCpr(QStringLiteral("Assinatura"), 80, QStringLiteral("endereco"));
  return d;
}

// Both sums have a column of their own, so they share one line. Field names are matched without
// regard to case, which is why "ValorPrevisto" finds "valorprevisto".
DefinicaoListaCpr DefinicaoCustodia() {
  DefinicaoListaCpr d;
  d.Titulo1 = QStringLiteral("Custódia de Cheque / Cartão");
  const Alinhamento dir = Alinhamento::Direita, cen = Alinhamento::Centro;
  d.Colunas << colCpr(QStringLiteral("Documento"), 168, QStringLiteral("Documento"), cen)
            << colCpr(QStringLiteral("Número Cheque"), 100, QStringLiteral("numerodocumento"))
            << colCpr(QStringLiteral("Data Vencimento"), 110, QStringLiteral("datavencimento"), cen)
            << colCpr(QStringLiteral("Valor Previsto"), 110, QStringLiteral("valorprevisto"), dir, false,
                      QStringLiteral("#,##0.00"))
            << colCpr(QStringLiteral("Data Pagamento"), 110, QStringLiteral("datapagamento"), cen)
            << colCpr(QStringLiteral("Valor Real"), 110, QStringLiteral("valorreal"), dir, false, QStringLiteral("#,##0.00"));
  d.Totais << TotalListaCpr{QStringLiteral("Total:"), QStringLiteral("ValorPrevisto")}
           << TotalListaCpr{QString(), QStringLiteral("valorreal")};
  return d;
}

// Lays out any definition in the same way: heading, column titles, one detail band and, when there
// are totals, a summary. The controls and the BeforePrint handler keep the Dados pointer, so the
// data source must outlive the report. The dataset itself may be attached later, as it is looked
// up only at printing.
std::unique_ptr<TRLReport> RelatorioListaCpr(const DefinicaoListaCpr& D, TDataSource* Dados) {
  using namespace prgen;
  auto r = std::make_unique<TRLReport>(QStringLiteral("ListagemContas"));
  const CabecalhoLista cab = cabecalhoLista(r.get());
  r->DataSource = Dados;
  r->Title = D.Titulo1;
  const double w = r->LarguraUtil();
  cab.Principal->Caption = D.Titulo1;
  cab.Secundario->Caption = D.Titulo2;
  cab.Imagem->Picture = D.Logo;
  auto* t3 = rotulo(cab.Banda, QStringLiteral("TituloTerciario"), D.Titulo3, 0, 44, w, 8, true);
  // The third title may wrap: from 44 with a height of 24 it ends at 68, just above the rule at
  // 70.
  t3->Alignment = Alinhamento::Centro;
  t3->WordWrap = true;
  t3->Height = 24;
  // The page number and the time share a block 125 wide against the right margin.
  const double x = w - 125;
  rotulo(cab.Banda, QStringLiteral("QrPagina"), QStringLiteral("Página:"), x, 0, 34);
  poe(new TRLSystemInfo(cab.Banda, QStringLiteral("Pagina"), itPageNumber), x + 34, 0, 22, 12)->SetFont(fonte(7));
  poe(new TRLSystemInfo(cab.Banda, QStringLiteral("QrDataHora"), itNow), x, 12, 125, 12)->SetFont(fonte(7));
  linha(cab.Banda, QStringLiteral("LinhaCabecalho"), 70);

  auto* titulos = new TRLBand(r.get(), btColumnHeader, QStringLiteral("Titulos"));
  titulos->Height = 14;
  auto* dados = new TRLBand(r.get(), btDetail, QStringLiteral("BandaDados"));
  dados->Height = 12;
  // With Corta the rows keep one height and long texts are cut; without it the band grows with its
  // memos.
  dados->AutoExpand = !D.Corta;
  double left = 0;
  int n = 0;
  QList<double> posicoes;
  // left walks across the page by width plus 2: widths of 60, 90 and 68 give positions 0, 62 and
  // 154. The heading and the field of a column take the same left and width, so they stay aligned.
  for (const ColunaListaCpr& c : D.Colunas) {
    ++n;
    auto* l = rotulo(titulos, nome2("Lb", n), c.Titulo, left, 1, c.Largura, D.Fonte, true);
    l->Alignment = c.Alinha;
    // Only the memo can wrap its text, so a column that doesn't grow gets the plain field control.
    TRLDBText* f = c.Cresce ? new TRLDBMemo(dados, nome2("Db", n)) : new TRLDBText(dados, nome2("Db", n));
    poe(f, left, 0, c.Largura, 12);
    f->DataSource = Dados;
    f->DataField = c.Campo;
    f->DisplayMask = c.Mascara;
    f->Alignment = c.Alinha;
    f->SetFont(fonte(D.Fonte));
    // Kept in step with D.Colunas, index for index; the totals use it to find where their column
    // stands.
    posicoes << left;
    left += c.Largura + 2;
  }
  linha(titulos, QStringLiteral("LinhaTitulos"), 13);
  // Short dates where the column is narrow, as the rows' display.
  QList<std::pair<QString, QString>> datas;
  // Copied out of D because the handler runs at printing, when the definition may no longer exist.
  for (const ColunaListaCpr& c : D.Colunas)
    if (!c.FormatoData.isEmpty()) datas.append({c.Campo, c.FormatoData});
  if (!datas.isEmpty())
    r->BeforePrint = [Dados, datas](TRLReport*, bool&) {
      // Without a dataset, or for a field it lacks, the format is simply skipped. It is set on the
      // dataset's own field and isn't put back after printing.
      TDataSet* ds = Dados ? Dados->DataSet() : nullptr;
      if (!ds) return;
      for (const auto& [campo, formato] : datas)
        if (TField* f = ds->FindField(campo)) f->SetDisplayFormat(formato);
    };
  // The history takes a second line, indented by 20, below the row's 12; hence the band's height
  // of 24.
  if (D.Historico) {
    auto* h = poe(new TRLDBMemo(dados, QStringLiteral("MbDetalhada")), 20, 12, w - 20, 12);
    h->DataSource = Dados;
    h->DataField = QStringLiteral("historico");
    h->SetFont(fonte(D.Fonte));
    dados->Height = 24;
  }
  if (!D.Totais.isEmpty()) {
    auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Totalizador"));
    s->Height = 16;
    linha(s, QStringLiteral("LinhaTotal"), 1);
    int k = 0, linhaTotal = 0;
    // The place for a first total that has no column: 80 wide, starting 100 before the right
    // margin.
    double ultimoX = w - 100, ultimoW = 80;
    for (const TotalListaCpr& t : D.Totais) {
      ++k;
      // Stays at -1 when no column prints the total's field.
      int col = -1;
      for (int i = 0; i < D.Colunas.size(); ++i)
        if (D.Colunas[i].Campo.compare(t.Campo, Qt::CaseInsensitive) == 0) col = i;
      // A sum without its column (the paid amount of an open kind) takes the
      // next line under the one before.
      const double cx = col >= 0 ? posicoes[col] : ultimoX;
      // The width follows the same choice as the position: the column's own, or that of the total
      // before.
      const double cw = col >= 0 ? D.Colunas[col].Largura : ultimoW;
      // Sums with a column stand at 3; those without go to 16, then 29, because linhaTotal moves
      // only for them. For accounts to pay, the expected total is at 3 and the real one at 16 in
      // the same place across the page.
      const double topo = 3 + 13 * (col >= 0 ? 0 : ++linhaTotal);
      ultimoX = cx;
      ultimoW = cw;
      // The band starts at 16 and grows to hold the lowest sum: one at 16 makes it 30 high.
      s->Height = std::max(s->Height, topo + 14);
      // The sum starts 20 before its column and is 20 wider, so the right edges match while a
      // total longer than the rows' amounts still fits.
      auto* v = poe(new TRLDBResult(s, nome2("Soma", k)), cx - 20, topo, cw + 20, 12);
      v->DataSource = Dados;
      v->DataField = t.Campo;
      v->Info = riSum;
      v->DisplayMask = QStringLiteral("#,##0.00");
      v->Alignment = Alinhamento::Direita;
      v->SetFont(fonte(D.Fonte, true));
      if (!t.Rotulo.isEmpty()) {
        // The label is measured in the bold font it is printed in, so that it ends right where the
        // sum starts; near the left margin it is held at 0.
        const double lw = kv::rel::LarguraTexto(fonte(D.Fonte, true), t.Rotulo) + 4;
        auto* l = rotulo(s, nome2("SomaLabel", k), t.Rotulo, std::max(0.0, cx - 20 - lw), topo, lw, D.Fonte, true);
        l->Alignment = Alinhamento::Direita;
      }
    }
  }
  return r;
}

// The report keeps the address of this object's Fonte, so the object must stay alive, and in
// place, for as long as the report is used.
TFormularioListaCpr::TFormularioListaCpr(TZConnection* Conexao, const DefinicaoListaCpr& Definicao) : Dados(Conexao) {
  relatorio_ = RelatorioListaCpr(Definicao, &Fonte);
}

// ---- The analytic listing

static void PreparaAnaliticoCpr(TImpGenerico03& f, TDataSource* Fonte, TipoConta Tipo, const CabecalhoCpr& Cabecalho,
                         const QString& Titulo1, const QString& Titulo3, const QString& Moeda) {
  // Changes the generic form in place: titles, positions of the detail fields, and the summary.
  // Call it once per form, as the labels and fields are numbered from 1.
  f.TituloPrincipal->Caption = Titulo1;
  f.TituloSecundario->Caption = Cabecalho.Nome;
  f.TituloTerciario->Caption = Titulo3;
  f.Imagem->Picture = Cabecalho.Logo;
  // Room for three lines of fields, at 2, 20 and 38, closed by a rule at 57.
  f.BandaDados->Height = 58;
  f.QrLinha->Top = 57;
  // Each item is a label and a field on the same line. A null label means the field stands alone;
  // an empty one is replaced by the party's name for the kind.
  const struct {
    const char* rotulo;
    double rx, rw;
    const char* campo;
    double cx, cw, topo;
  } itens[] = {{nullptr, 0, 0, "Empresa", 5, 56, 2},
               {"", 69, 53, "Cliente", 124, 203, 2},
               {"Centro Resultado:", 337, 38, "CustoPrincipal", 379, 158, 2},
               {"Plano de Contas:", 548, 48, "CustoSecundario", 602, 163, 2},
               {"Documento:", 4, 79, "Documento", 87, 112, 20},
               {"Emissão:", 209, 41, "DataDocumento", 259, 62, 20},
               {"Tipo:", 337, 20, "TipoLancamento", 379, 158, 20},
               {"C.Corrente:", 548, 46, "ClienteConta", 602, 83, 20},
               {"Conciliado", 694, 42, "Conciliado", 741, 28, 20},
               {"Forma Pag:", 4, 77, "FormaPagamento", 87, 112, 38},
               {"Cheque/Cartão:", 209, 74, "NumeroDocumento", 285, 108, 38},
               {"Vc:", 398, 20, "DataVencimento", 420, 55, 38},
               {nullptr, 0, 0, "ValorPrevisto", 475, 70, 38},
               {"Pagam:", 548, 35, "DataPagamento", 590, 50, 38},
               {nullptr, 0, 0, "ValorReal", 655, 57, 38}};
  // Labels and fields are counted apart because some fields have no label: Empresa is field 1
  // without one, so Cliente is field 2 but label 1.
  int nr = 0, nc = 0;
  for (const auto& i : itens) {
    if (i.rotulo) {
      // The labels have accented letters and are read as UTF-8; the field names are plain ASCII.
      const QString texto = *i.rotulo ? QString::fromUtf8(i.rotulo) : parteDoTipoCpr(Tipo, false);
      f.PoeRotulo(++nr, texto, i.rx, i.topo, i.rw);
    }
    f.PoeCampo(++nc, QLatin1String(i.campo), i.cx, i.topo, i.cw);
    // The prefix matches ValorPrevisto and ValorReal only, the two amounts of the row.
    if (QLatin1String(i.campo).startsWith(QLatin1String("Valor"))) {
      f.Db(nc)->DisplayMask = QStringLiteral("#,##0.00");
      f.Db(nc)->Alignment = Alinhamento::Direita;
    }
  }
  f.QrSumario->Visible = true;
  // The summary's labels come with the generic form; here they only get their text and their place
  // beside the sums set below.
  const std::pair<TRLLabel*, std::pair<QString, double>> totais[] = {
      {f.QrTotal1, {QStringLiteral("Total:"), 350}},
      {f.QrTotal2, {QStringLiteral("Previsto ") + Moeda, 419}},
      {f.QrTotal3, {QStringLiteral("Real ") + Moeda, 631}}};
  for (const auto& [l, t] : totais) {
    l->Caption = t.first;
    l->Left = t.second;
    l->Width = 80;
  }
  const std::pair<TRLDBResult*, std::pair<const char*, double>> somas[] = {{f.QrExpressao1, {"ValorPrevisto", 500}},
                                                                          {f.QrExpressao2, {"ValorReal", 675}}};
  for (const auto& [e, c] : somas) {
    e->DataSource = Fonte;
    e->DataField = QLatin1String(c.first);
    e->Left = c.second;
    // The sum is at most 90 wide and never passes the right margin: a usable width of 750 would
    // leave 75 for the one at 675.
    e->Width = std::min(90.0, f.Relatorio->LarguraUtil() - c.second);
    e->Info = riSum;
  }
}

// The form is built on the address of Fonte, so it depends on this object just as the report of
// the plain list does.
TFormularioAnaliticaCpr::TFormularioAnaliticaCpr(TZConnection* Conexao, TipoConta Tipo, const CabecalhoCpr& Cabecalho,
                                                 const QString& TituloRelatorio, const QString& Titulo3,
                                                 const QString& Moeda)
    : Dados(Conexao), Forma(std::make_unique<TImpGenerico03>(SessaoDoPrograma().Apelido(), &Fonte)) {
  PreparaAnaliticoCpr(*Forma, &Fonte, Tipo, Cabecalho, QStringLiteral("Listagem Analítica de ") + TituloRelatorio, Titulo3,
                      Moeda);
}

// Defined here, where TImpGenerico03 is a complete type, as the deletion of Forma requires.
TFormularioAnaliticaCpr::~TFormularioAnaliticaCpr() = default;
// The report still belongs to Forma; the pointer is good only while this object lives.
TRLReport* TFormularioAnaliticaCpr::Relatorio() { return Forma->Relatorio.get(); }


// Prints what is already in the workstation's temprecpag, so the caller must have filled that
// table first. Number, amount, payee and account arrive as texts and appear only in the title.
void ImprimeCopiaCheque(const SessaoFinanceiro& S, const QString& Numero, const QString& Valor,
                        const QString& Favorecido, const QString& Conta, const QString& Empresa) {
  const CabecalhoCpr cab = LeCabecalhoCpr(S, Empresa);
  DefinicaoListaCpr d = DefinicaoCopiaCheque(S.SimboloMoeda);
  d.Titulo2 = cab.Nome;
  d.Logo = cab.Logo;
  d.Titulo3 = TerceiroTituloCopia(AgoraServidor(S.Rede).DataTexto, S.Apelido(), Numero, Valor, Conta, Favorecido);
  // Held by a shared pointer so that query, data source and report stay together for whoever is
  // showing them.
  auto f = std::make_shared<TFormularioListaCpr>(S.Tmp, d);
  // Opened after the layout is built, which works because the report looks at the dataset only
  // when printing; recno gives the rows a fixed order.
  AbreConsulta(&f->Dados, S.Tmp,
               QStringLiteral("select * from ") + S.TabelaMaquina(QStringLiteral("temprecpag")) +
                   QStringLiteral(" order by recno"));
  ExecutaFormularioFortes(f, QStringLiteral("N"), QStringLiteral("V"), 1);
}

// ---- The program's templates

namespace {

// The totals per party and month: the parties of the heading row (pool 1) over
// the columns, one line per month of the value rows (pool 2), their sums.
std::unique_ptr<TRLReport> modeloTotalPorParte(const ContextoModelo& c) {
  using namespace prgen;
  // Landscape, to hold the month and thirteen columns side by side.
  auto r = std::make_unique<TRLReport>(QStringLiteral("TotalCliFor"));
  r->PageSetup.Orientation = poLandscape;
  const CabecalhoLista cab = cabecalhoLista(r.get());
  // Only the value rows drive the report, one detail line each; the party names are read from the
  // other dataset while the column heading prints.
  TDataSource *partes = c.Dados(1), *valores = c.Dados(2);
  r->DataSource = valores;
  const double w = r->LarguraUtil();
  // The context's titles change places here: its third one is printed as the main title, its main
  // one as the second, and its second one as the filter line.
  cab.Principal->Caption = c.Variavel(QStringLiteral("TituloTerciario"));
  cab.Secundario->Caption = c.Variavel(QStringLiteral("TituloPrincipal"));
  rotulo(cab.Banda, QStringLiteral("Filtro"), c.Variavel(QStringLiteral("TituloSecundario")), 0, 44, w, 8)->Alignment =
      Alinhamento::Centro;
  linha(cab.Banda, QStringLiteral("LinhaCabecalho"), 70);
  auto* t = new TRLBand(r.get(), btColumnHeader, QStringLiteral("Partes"));
  t->Height = 26;
  auto* d = new TRLBand(r.get(), btDetail, QStringLiteral("Meses"));
  d->Height = 12;
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Totais"));
  s->Height = 16;
  // The month takes 56 and the rest is shared equally: a usable width of 1031 gives 75 per column,
  // so the second one starts at 131.
  const double largura = (w - 56) / 13;
  rotulo(t, QStringLiteral("LbMes"), QStringLiteral("Mês"), 0, 2, 54, 7, true);
  auto* mes = campo(d, QStringLiteral("DbMes"), valores, QStringLiteral("datavencimento"), 0, 0, 54, 7);
  // The month is held as a date in datavencimento; the mask leaves the day out.
  mes->DisplayMask = QStringLiteral("mm/yyyy");
  rotulo(s, QStringLiteral("LbTotal"), QStringLiteral("Total:"), 0, 3, 54, 7, true);
  for (int u = 1; u <= 13; ++u) {
    // The same field name is used in both datasets: cliente1 is a party's name in the heading row
    // and that party's amount in the value rows.
    const QString col = QStringLiteral("cliente%1").arg(u);
    const double x = 56 + (u - 1) * largura;
    auto* p = poe(new TRLDBMemo(t, nome2("Parte", u)), x, 2, largura - 2, 22);
    p->DataSource = partes;
    p->DataField = col;
    p->SetFont(fonte(6, true));
    // A long name wraps inside a fixed box that ends at 24, above the rule at 25, instead of
    // pushing it down.
    p->AutoSize = false;
    auto* v = campo(d, nome2("Valor", u), valores, col, x, 0, largura - 2, 7);
    v->DisplayMask = QStringLiteral("#,##0.00");
    v->Alignment = Alinhamento::Direita;
    auto* soma = poe(new TRLDBResult(s, nome2("Soma", u)), x, 3, largura - 2, 12);
    soma->DataSource = valores;
    soma->DataField = col;
    soma->DisplayMask = QStringLiteral("#,##0.00");
    soma->Alignment = Alinhamento::Direita;
    soma->SetFont(fonte(7, true));
  }
  linha(t, QStringLiteral("LinhaPartes"), 25);
  return r;
}

// The customer's full invoice: the company (pool 4), the customer (pool 2) and
// its instalments with the amount in words (pool 1).
std::unique_ptr<TRLReport> modeloFaturaCliente(const ContextoModelo& c) {
  using namespace prgen;
  auto r = std::make_unique<TRLReport>(QStringLiteral("FaturaCliente"));
  // Default font of the report; the controls below mostly set their own size.
  r->Font = fonte(9);
  // The instalments drive the detail band; customer and company are read only in the heading.
  TDataSource *linhas = c.Dados(1), *cliente = c.Dados(2), *empresa = c.Dados(4);
  r->DataSource = linhas;
  const double w = r->LarguraUtil();
  auto* h = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  h->Height = 150;
  auto* logo = poe(new TRLDBImage(h, QStringLiteral("Logo")), 0, 0, 110, 60);
  logo->DataSource = empresa;
  logo->DataField = QStringLiteral("logomarca");
  // The logo fills its 110 by 60 box as far as its proportions allow.
  logo->Stretch = logo->Proportional = true;
  // The height is raised to 18 for the larger letters of the company's name.
  campo(h, QStringLiteral("Empresa"), empresa, QStringLiteral("empresanomecompleto"), 120, 0, w - 120, 12, true)->Height = 18;
  campo(h, QStringLiteral("Dados"), empresa, QStringLiteral("vendadados"), 120, 20, w - 120, 8);
  campo(h, QStringLiteral("Mensagem"), empresa, QStringLiteral("vendamensagem"), 120, 32, w - 120, 8);
  rotulo(h, QStringLiteral("Titulo"), QStringLiteral("FATURA"), 0, 66, w, 14, true)->Alignment = Alinhamento::Centro;
  linha(h, QStringLiteral("Traco1"), 86);
  // Each entry gives control name, field, left, top, width, font size and, optionally, bold. The
  // widths are fixed for a usable width of 718: the last field of the first line ends at 590 +
  // 128.
  campos(h, cliente,
         {{"Nome", "nome", 0, 92, 420, 9, true},
          {"Cnpj", "cgc", 430, 92, 150, 9},
          {"Cpf", "cpf", 590, 92, 128, 9},
          {"Endereco", "endereco", 0, 106, 330, 8},
          {"Numero", "numero", 335, 106, 60, 8},
          {"Bairro", "bairro", 400, 106, 170, 8},
          {"Cidade", "cidade", 0, 118, 250, 8},
          {"Uf", "uf", 255, 118, 30, 8},
          {"Cep", "cep", 290, 118, 90, 8},
          {"Inscricao", "inscricaoestadual", 400, 118, 170, 8}});
  // The column titles are part of the page heading, so their lefts (0, 115, 180, 255, 345) must be
  // kept equal to those of the detail fields further down.
  rotulos(h, {{"LbDocumento", "Documento", 0, 134, 110, 8, true},
              {"LbNf", "NF", 115, 134, 60, 8, true},
              {"LbVencimento", "Vencimento", 180, 134, 70, 8, true},
              {"LbValor", "Valor", 255, 134, 80, 8, true},
              {"LbExtenso", "Valor por extenso", 345, 134, 373, 8, true}});
  linha(h, QStringLiteral("Traco2"), 148);
  auto* d = new TRLBand(r.get(), btDetail, QStringLiteral("Parcelas"));
  d->Height = 14;
  campos(d, linhas,
         {{"DbDocumento", "documento", 0, 0, 110, 8},
          {"DbNf", "nf", 115, 0, 60, 8},
          {"DbVencimento", "datavencimento", 180, 0, 70, 8}});
  auto* v = campo(d, QStringLiteral("DbValor"), linhas, QStringLiteral("valorprevisto"), 255, 0, 80, 8);
  v->DisplayMask = QStringLiteral("#,##0.00");
  v->Alignment = Alinhamento::Direita;
  // The amount in words comes ready from the rows; a memo in a smaller font lets a long one wrap.
  auto* e = poe(new TRLDBMemo(d, QStringLiteral("DbExtenso")), 345, 0, w - 345, 12);
  e->DataSource = linhas;
  e->DataField = QStringLiteral("valorextenso");
  e->SetFont(fonte(7));
  auto* s = new TRLBand(r.get(), btSummary, QStringLiteral("Total"));
  s->Height = 20;
  linha(s, QStringLiteral("Traco3"), 1);
  rotulo(s, QStringLiteral("LbTotal"), QStringLiteral("Total da Fatura:"), 120, 5, 130, 9, true);
  // Same left and width as the instalments' amounts, so the total falls under them.
  auto* t = poe(new TRLDBResult(s, QStringLiteral("SomaValor")), 255, 5, 80, 14);
  t->DataSource = linhas;
  t->DataField = QStringLiteral("valorprevisto");
  t->DisplayMask = QStringLiteral("#,##0.00");
  t->Alignment = Alinhamento::Direita;
  t->SetFont(fonte(9, true));
  return r;
}

}  // namespace

// The flag makes further calls do nothing, so this may be called from more than one place without
// registering the templates again.
void RegistraModelosContas() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  // Several template names may share a layout. Both history names use CprHistorico, since the
  // account kind, not the name, decides whether the payment columns appear.
  const std::pair<const char*, const char*> modelos[] = {
      {"cprcontassintetica.fr3", "CprSintetico"},
      {"cprcontassinteticaquebra.fr3", "CprSinteticoSemQuebrar"},
      {"cprcontassinteticahistorico.fr3", "CprHistorico"},
      {"cprcontassinteticahistoricopagas.fr3", "CprHistorico"},
      {"cprcontasboletosemitidos.fr3", "CprBoletosEmitidos"},
      {"cprcontascobranca.fr3", "CprCobranca"},
      {"cprcontasanalitica.fr3", "CprHistorico"},
      {"financeiro.fr3", "CprBoletosEmitidos"}};
  for (const auto& [nome, layout] : modelos) {
    const QString l = QLatin1String(layout);
    // Nothing is built at registration: the function runs when a report is asked for, with that
    // report's context. It keeps its own copy of the layout name.
    RegistraModeloRelatorio(QLatin1String(nome), [l](const ContextoModelo& c) {
      const TipoConta t = TipoDoCodigo(c.Variavel(QStringLiteral("TipoConta")));
      DefinicaoListaCpr d = DefinicaoListagemCpr(l, t, QString(), c.Variavel(QStringLiteral("SimboloMoeda")));
      // Replaces the title the definition made, which is why the report title was passed empty
      // above.
      d.Titulo1 = c.Variavel(QStringLiteral("TituloSecundario"));
      d.Titulo2 = c.Variavel(QStringLiteral("TituloPrincipal"));
      d.Titulo3 = c.Variavel(QStringLiteral("TituloTerciario"));
      // Columns whose field the rows lack (the general listing's rows are the
      // list's own, without phone or address) are left out.
      if (c.Dados(1) && c.Dados(1)->DataSet())
        d.Colunas.removeIf([&c](const ColunaListaCpr& k) { return !c.Dados(1)->DataSet()->FindField(k.Campo); });
      // The columns are dropped before the layout is made, so the remaining ones close up. A total
      // whose column was dropped is treated as one without a column.
      return RelatorioListaCpr(d, c.Dados(1));
    });
  }
  // These two draw their own bands and don't go through a list definition.
  RegistraModeloRelatorio(QStringLiteral("totalclifor-16012017.fr3"), modeloTotalPorParte);
  RegistraModeloRelatorio(QStringLiteral("faturacliente-17012017.fr3"), modeloFaturaCliente);
}
