/*
 * Builds the collection prints in code, placing bands, labels and fields by coordinates. The two
 * listings bind their report to a query they own and open that query as the last step of the
 * constructor, so layout and data sources are in place before the rows arrive. The receipt has no
 * query, and its texts go straight into labels. The debit notice is a function that takes its
 * datasets and titles from a template context and is registered for later use.
 */
#include "finance/gui/CobListagens.h"

#include <string_view>

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

namespace {

using namespace prgen;
using kv::rel::Alinhamento;

// The heading every collection listing shares, with the third title under the
// second; returns the band for the column titles below (from the top given).
TRLBand* cabecalhoCobranca(TRLReport* r, const TitulosCobranca& T, double AlturaTitulos) {
  // The third title is centred between margins of 130, which leaves room at the right for the page
  // number and date, 120 wide. The rule sits at 70 and the band is 72 high plus AlturaTitulos, so
  // a caller's column titles belong below 72: the synthetic listing asks for 16 more and puts its
  // titles at 74, in a band of 88.
  CabecalhoLista c = cabecalhoLista(r);
  c.Imagem->Picture = T.Logo;
  c.Principal->Caption = T.Principal;
  c.Secundario->Caption = T.Secundario;
  auto* terciario = rotulo(c.Banda, QStringLiteral("TituloTerciario"), T.Terciario, 130, 40, r->LarguraUtil() - 260, 8);
  terciario->Alignment = Alinhamento::Centro;
  terciario->WordWrap = true;
  terciario->Height = 24;
  auto* pagina = poe(new TRLSystemInfo(c.Banda, QStringLiteral("Pagina"), itPageNumber), r->LarguraUtil() - 120, 2,
                     120, 12);
  pagina->Text = QStringLiteral("Página: ");
  pagina->Alignment = Alinhamento::Direita;
  auto* data = poe(new TRLSystemInfo(c.Banda, QStringLiteral("QrData"), itNow), r->LarguraUtil() - 120, 16, 120, 12);
  data->Alignment = Alinhamento::Direita;
  c.Banda->Height = 72 + AlturaTitulos;
  linha(c.Banda, QStringLiteral("TracoCabecalho"), 70);
  return c.Banda;
}

// One column of a listing. A null titulo means the caption is made at run time, as for the amount
// that carries the currency's symbol; a null mascara leaves the field's text in its own format.
struct ColunaListagemCobranca {
  const char* titulo;
  const char* campo;
  double w;
  Alinhamento a = Alinhamento::Esquerda;
  const char* mascara = nullptr;
};

// The data text of a column in a detail band.
TRLDBText* campoCobranca(TRLBand* b, TDataSource* ds, const ColunaListagemCobranca& c, double x) {
  auto* d = campo(b, QStringLiteral("Db") + QLatin1String(c.campo), ds, QString::fromLatin1(c.campo), x, 0, c.w, 7);
  d->Alignment = c.a;
  if (c.mascara) d->DisplayMask = QString::fromLatin1(c.mascara);
  return d;
}

}  // namespace

// Heading, detail and totals are laid out from one table of columns. Tabela becomes part of the
// statement's text, because an SQL parameter can stand for a value but not for a table name.
TListagemSinteticaCobranca::TListagemSinteticaCobranca(TZConnection* Dados, const QString& Tabela,
                                                       const TitulosCobranca& T, const QString& Moeda)
    : RecPagTp(Dados), relatorio_(std::make_unique<TRLReport>(QStringLiteral("CprSintetico"))) {
  TRLReport* r = relatorio_.get();
  r->Title = T.Principal;
  TRLBand* cab = cabecalhoCobranca(r, T, 16);
  r->DataSource = &DsRecPagTp;
  auto* det = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  det->Height = 12;
  const QString valor = QStringLiteral("Valor ") + Moeda;
  const ColunaListagemCobranca colunas[] = {
      {"Cliente", "Cliente", 156},
      {"Telefone", "Telefone", 70},
      {"Chq/Ban/Agc", "NumeroDocumento", 70},
      {"Documento", "Documento", 90},
      {"Emissão", "DataDocumento", 48, Alinhamento::Centro, "dd/mm/yy"},
      {"Vencim.", "DataVencimento", 48, Alinhamento::Centro, "dd/mm/yy"},
      {nullptr, "ValorPrevisto", 56, Alinhamento::Direita, "#,##0.00"},
      {"Forma Pagamento", "FormaPagamento", 86},
      {"Corrigido", "Corrigido", 60, Alinhamento::Direita, "#,##0.00"},
  };
  // x runs along the columns, adding each width and a gap of 4: Cliente takes 0 to 156, Telefone
  // starts at 160, ValorPrevisto at 506 and Corrigido at 656, ending at 716. The two amounts keep
  // their x for the sums, which therefore follow a change of order; their widths, 56 and 60, are
  // repeated in the calls to total and must be changed there too.
  double x = 0, xPrevisto = 0, xCorrigido = 0;
  for (const ColunaListagemCobranca& c : colunas) {
    if (std::string_view(c.campo) == "ValorPrevisto") xPrevisto = x;
    if (std::string_view(c.campo) == "Corrigido") xCorrigido = x;
    const QString campo = QString::fromLatin1(c.campo);
    auto* t = rotulo(cab, QStringLiteral("Lb") + campo, c.titulo ? QString::fromUtf8(c.titulo) : valor, x, 74, c.w, 7,
                     true);
    t->Alignment = c.a;
    campoCobranca(det, &DsRecPagTp, c, x);
    x += c.w + 4;
  }
  auto* soma = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  soma->Height = 34;
  linha(soma, QStringLiteral("TracoTotal"), 0);
  // Each sum under its column, its caption ending where the column begins.
  const auto total = [&](const char* Nome, const char* Rotulo, const char* Campo, double Esquerda, double Largura,
                         double Topo) {
    // With ValorPrevisto at 506 the caption runs from 394 to 478 and the sum from 482 to 562, the
    // right edge of the column. The sum starts 24 before the column because a total can need more
    // digits than a single row.
    rotulo(soma, QStringLiteral("Lb") + QLatin1String(Nome), QString::fromUtf8(Rotulo), Esquerda - 112, Topo, 84, 8,
           true)
        ->Alignment = Alinhamento::Direita;
    auto* s = poe(new TRLDBResult(soma, QString::fromLatin1(Nome)), Esquerda - 24, Topo, Largura + 24, 12);
    s->DataSource = &DsRecPagTp;
    s->DataField = QString::fromLatin1(Campo);
    s->Info = riSum;
    s->DisplayMask = QStringLiteral("#,##0.00");
    s->Alignment = Alinhamento::Direita;
    s->SetFont(fonte(8, true));
  };
  // The sums stand on two lines, at 4 and 18, since the caption of the second starts at 656 - 112
  // = 544 and would run into the first sum, which ends at 562.
  total("SomaPrevisto", "Total Previsto:", "ValorPrevisto", xPrevisto, 56, 4);
  total("SomaCorrigido", "Corrigido:", "Corrigido", xCorrigido, 60, 18);
  AbreConsulta(&RecPagTp, Dados, QStringLiteral("select * from ") + Tabela + QStringLiteral(" order by Recno"));
}

// rede_ is kept because the occurrences are queried during printing, after the constructor has
// ended; the connection must therefore outlive the last print of this object.
TListagemAnaliticaCobranca::TListagemAnaliticaCobranca(TZConnection* Rede, const QString& Lista,
                                                       const ParametrosSql& Parametros, const TitulosCobranca& T)
    : ArqCobranca(Rede), Ocorreu(Rede), rede_(Rede) {
  // The grouped generic list form: a group line per debt, its customer's
  // occurrences under it, the total of the debts.
  TImpGenerico04& g = forma_;
  TRLReport* r = g.Relatorio.get();
  r->Title = T.Principal;
  g.Imagem->Picture = T.Logo;
  g.TituloPrincipal->Caption = T.Principal;
  g.TituloSecundario->Caption = T.Secundario;
  g.TituloTerciario->Caption = T.Terciario;
  r->DataSource = &DsArqCobranca;
  const struct {
    const char *rotulo, *campo;
    double esquerda, largura, esquerdaCampo, larguraCampo;
    const char* mascara;
  } pares[] = {{"Cliente:", "Cliente", 6, 60, 70, 200, nullptr},
               {"Vencimento:", "DataVencimento", 300, 70, 380, 50, "dd/mm/yy"},
               {"Valor:", "ValorPrevisto", 520, 60, 590, 60, "#,##0.00"}};
  for (int k = 1; k <= 3; ++k) {
    const auto& p = pares[k - 1];
    g.MLb(k)->Caption = QString::fromUtf8(p.rotulo);
    g.MLb(k)->Left = p.esquerda;
    g.MLb(k)->Width = p.largura;
    g.MDb(k)->DataField = QString::fromLatin1(p.campo);
    g.MDb(k)->Left = p.esquerdaCampo;
    g.MDb(k)->Width = p.larguraCampo;
    if (p.mascara) g.MDb(k)->DisplayMask = QString::fromLatin1(p.mascara);
  }
  g.MDb(3)->Alignment = Alinhamento::Direita;
  // The customer's occurrences under each debt, read for the debt being printed.
  g.SubDetalhe->DataSource = &DsOcorreu;
  // Reads the customer from the current row of ArqCobranca and opens Ocorreu again for it. The
  // call that writes the statement also fills p, so it must come before the opening. Setting
  // imprime to false for a customer without occurrences keeps an empty block from printing under
  // the debt. The handler holds this, so the object must stay in place while its report is in use.
  g.SubDetalhe->BeforePrint = [this](TRLSubDetail*, bool& imprime) {
    ParametrosSql p;
    const QString sql =
        SqlOcorrenciasCobranca(ArqCobranca.FieldByName(QStringLiteral("id_cliente"))->AsInteger(),
                               ArqCobranca.FieldByName(QStringLiteral("cliente"))->AsString(), p);
    AbreConsultaParametros(&Ocorreu, rede_, sql, p);
    imprime = !Ocorreu.IsEmpty();
  };
  const struct {
    const char *titulo, *campo;
    double esquerda, largura;
  } colunas[] = {{"Ocorrência", "ocorrencia", 4, 200},
                 {"Histórico", "observacao", 206, 200},
                 {"Contato", "contato", 420, 90},
                 {"Data/Hora", "datahoracontato", 520, 90}};
  for (int n = 1; n <= 4; ++n) {
    const auto& c = colunas[n - 1];
    g.Lb(n)->Caption = QString::fromUtf8(c.titulo);
    g.Lb(n)->Left = c.esquerda;
    g.Lb(n)->Width = c.largura;
    g.Db(n)->DataField = QString::fromLatin1(c.campo);
  }
  // In this mask nn stands for minutes, as mm is the month.
  g.Db(4)->DisplayMask = QStringLiteral("dd/mm/yy hh:nn");
  // The total under "Valor:".
  g.SomaLabel1->Caption = QStringLiteral("Total....:");
  g.SomaLabel1->Left = 520;
  g.SomaLabel1->Width = 60;
  g.Soma1->DataSource = &DsArqCobranca;
  g.Soma1->DataField = QStringLiteral("ValorPrevisto");
  g.Soma1->Info = riSum;
  // 560 + 90 = 650 is also the right edge of the ValorPrevisto field above, 590 + 60, and the
  // wider box leaves room for a larger total.
  g.Soma1->Left = 560;
  g.Soma1->Width = 90;
  AbreConsultaParametros(&ArqCobranca, Rede, Lista, Parametros);
}

TReciboCobranca::TReciboCobranca(const ReciboCobranca& R, const QImage& Logo, const QString& Empresa,
                                 const QString& Endereco1, const QString& Endereco2)
    : relatorio_(std::make_unique<TRLReport>(QStringLiteral("Recibo"))) {
  TRLReport* r = relatorio_.get();
  r->Title = QStringLiteral("RECIBO");
  r->Font = fonte(9);
  auto* b = new TRLBand(r, btDetail, QStringLiteral("BandaRecibo"));
  auto* logo = poe(new TRLImage(b, QStringLiteral("Imagem")), 0, 0, 110, 50);
  logo->Picture = Logo;
  logo->Stretch = logo->Proportional = true;
  auto* titulo = rotulo(b, QStringLiteral("Titulo"), QStringLiteral("RECIBO"), 0, 0, LarguraA4, 20, true);
  titulo->Height = 40;
  titulo->Alignment = Alinhamento::Centro;
  rotulo(b, QStringLiteral("QrEmpresa"), Empresa, 120, 44, LarguraA4 - 120, 10, true);
  rotulo(b, QStringLiteral("QrEndereco1"), Endereco1, 120, 58, LarguraA4 - 120, 8);
  rotulo(b, QStringLiteral("QrEndereco2"), Endereco2, 120, 70, LarguraA4 - 120, 8);
  linha(b, QStringLiteral("Traco1"), 86);
  const ClienteCobranca& c = R.Cliente;
  // Each entry holds a caption, its value, the left corner and the width of the pair. The caption
  // takes 64 and the value starts 66 further on with the rest: CPF/CNPJ at 380 with 338 gives a
  // value from 446, 272 wide, ending at 718. The state shows Uf when Estado is empty.
  struct {
    const char* rotulo;
    QString valor;
    double x, y, w;
  } const dados[] = {
      {"Cliente:", c.Fantasia, 0, 92, 360},
      {"Nome:", c.Nome, 0, 106, 360},
      {"CPF/CNPJ:", c.Documento(), 380, 92, 338},
      {"Insc. Est.:", c.InscricaoEstadual, 380, 106, 338},
      {"Endereço:", R.Endereco, 0, 120, 360},
      {"Bairro:", c.Bairro, 380, 120, 338},
      {"Cidade:", c.Cidade, 0, 134, 240},
      {"Estado:", c.Estado.isEmpty() ? c.Uf : c.Estado, 250, 134, 120},
      {"CEP:", c.Cep, 380, 134, 338},
      {"Telefone:", c.FoneComercial, 0, 148, 240},
      {"Fax:", c.Fax, 380, 148, 338},
  };
  for (const auto& d : dados) {
    rotulo(b, QString(), QString::fromUtf8(d.rotulo), d.x, d.y, 64, 8, true);
    rotulo(b, QString(), d.valor, d.x + 66, d.y, d.w - 66, 8);
  }
  linha(b, QStringLiteral("Traco2"), 164);
  rotulo(b, QStringLiteral("LbMes"), QStringLiteral("Mês de Referência"), 0, 172, 130, 9, true);
  rotulo(b, QStringLiteral("QrMes"), R.MesReferencia, 134, 172, 240, 9);
  rotulo(b, QStringLiteral("LbDia"), QStringLiteral("Dia do Pagamento -->"), 380, 172, 130, 9, true);
  rotulo(b, QStringLiteral("QrDia"), R.DiaPagamento, 514, 172, 60, 9);
  auto* corpo = poe(new TRLMemo(b, QStringLiteral("QrMemo")), 0, 196, LarguraA4, 200);
  // A fixed-width font keeps columns that are spaced out with blanks in line.
  corpo->SetFont(fonte(8, false, QStringLiteral("Courier New")));
  corpo->Lines = R.Corpo;
  // AutoSize lets the memo follow the length of its text; the starting sizes fit the band, 196 +
  // 200 = 396 within 400.
  corpo->AutoSize = true;
  b->Height = 400;
  auto* rodape = new TRLBand(r, btSummary, QStringLiteral("Assinatura"));
  rodape->Height = 200;
  poe(new TRLDraw(rodape, QString(), dkLine), LarguraA4 / 2 - 160, 120, 320, 1);
  auto* assina = rotulo(rodape, QStringLiteral("QrAssinatura"), Empresa, LarguraA4 / 2 - 160, 124, 320, 9);
  assina->Alignment = Alinhamento::Centro;
}

namespace modeloaviso {

// The debit notice: the company (Frx03) and its titles, the customer of the
// debts, a short request, the debts (Frx01) with their corrected values and
// totals, and the user who sends it (Frx02).
std::unique_ptr<TRLReport> modeloAvisoDebito(const ContextoModelo& c) {
  // The caller owns the returned report. The datasets come from the context and must stay alive as
  // long as the report prints from them.
  auto r = std::make_unique<TRLReport>(QStringLiteral("AvisoDebito"));
  r->Font = fonte(9);
  r->Title = QStringLiteral("Aviso de Débito");
  TDataSource *itens = c.Dados(1), *vendedor = c.Dados(2), *empresa = c.Dados(3);

  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* logo = poe(new TRLDBImage(cab, QStringLiteral("Logo")), 0, 0, 100, 50);
  logo->DataSource = empresa;
  logo->DataField = QStringLiteral("logomarca");
  logo->Stretch = logo->Proportional = true;
  const struct {
    const char* nome;
    const char* variavel;
    double y, tamanho;
    bool negrito;
  } titulos[] = {{"Titulo1", "TituloPrincipal", 0, 12, true},
                 {"Titulo2", "TituloSecundario", 18, 8, false},
                 {"Titulo3", "TituloTerciario", 30, 8, false}};
  // The titles are read from the context's variables now and not while printing, so they must be
  // set before the template is built.
  for (const auto& t : titulos)
    rotulo(cab, QString::fromLatin1(t.nome), c.Variavel(QString::fromLatin1(t.variavel)), 110, t.y, LarguraA4 - 110,
           t.tamanho, t.negrito)
        ->Height = t.tamanho + 6;
  auto* aviso = rotulo(cab, QStringLiteral("TituloAviso"), QStringLiteral("AVISO DE DÉBITO"), 0, 58, LarguraA4, 14, true);
  aviso->Height = 22;
  aviso->Alignment = Alinhamento::Centro;
  rotulos(cab, {{"LbCliente", "Cliente:", 0, 86, 70, 9, true},
                {"LbNome", "Nome:", 0, 100, 70, 9, true},
                {"LbDocumento", "CPF/CNPJ:", 420, 86, 70, 9, true},
                {"LbTelefone", "Telefone:", 420, 100, 70, 9, true}});
  // The customer's data comes from the debts' own dataset, so the heading shows the row that is
  // current when the header prints. That suits a notice whose debts all belong to one customer.
  campos(cab, itens,
         {{"DbCliente", "cliente", 74, 86, 340, 9},
          {"DbNome", "endereco", 74, 100, 340, 9},
          {"DbDocumento", "clienteconta", 494, 86, 224, 9},
          {"DbTelefone", "telefone", 494, 100, 224, 9}});
  auto* pedido = poe(new TRLMemo(cab, QStringLiteral("Pedido")), 0, 120, LarguraA4, 28);
  pedido->WordWrap = true;
  pedido->Lines = QStringList{
      QStringLiteral("Prezado(a) cliente, não identificamos até a presente data o pagamento do(s) débito(s) abaixo "
                     "relacionado(s). Solicitamos a gentileza de regularizar a situação; caso o pagamento já tenha "
                     "sido efetuado, por favor desconsidere este aviso.")};
  // These titles repeat the x and width of the detail fields below, and the sums at the end use
  // those of the two amounts; a column moved here has to be moved in all three places.
  rotulos(cab, {{"LbDoc", "Documento", 0, 154, 120, 8, true},
                {"LbForma", "Forma Pagamento", 124, 154, 130, 8, true},
                {"LbEmissao", "Emissão", 258, 154, 80, 8, true},
                {"LbVencimento", "Vencimento", 342, 154, 80, 8, true},
                {"LbValor", "Valor R$", 426, 154, 140, 8, true},
                {"LbCorrigido", "Corrigido R$", 570, 154, 148, 8, true}});
  // The list above has no place for an alignment, so the titles of the amounts are found again by
  // name and set right, over figures that are right-aligned too. The names must match those in the
  // list.
  ache<TRLLabel>(cab, "LbValor")->Alignment = Alinhamento::Direita;
  ache<TRLLabel>(cab, "LbCorrigido")->Alignment = Alinhamento::Direita;
  linha(cab, QStringLiteral("Traco"), 168);
  cab->Height = 172;

  r->DataSource = itens;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Debitos"));
  det->Height = 13;
  campos(det, itens,
         {{"DbDoc", "documento", 0, 0, 120, 8},
          {"DbForma", "formapagamento", 124, 0, 130, 8},
          {"DbEmissao", "datadocumento", 258, 0, 80, 8},
          {"DbVencimento", "datavencimento", 342, 0, 80, 8},
          {"DbValor", "valorprevisto", 426, 0, 140, 8},
          {"DbCorrigido", "valorreal", 570, 0, 148, 8}});
  for (const char* d : {"DbEmissao", "DbVencimento"}) ache<TRLDBText>(det, d)->DisplayMask = QStringLiteral("dd/mm/yyyy");
  for (const char* v : {"DbValor", "DbCorrigido"}) {
    auto* t = ache<TRLDBText>(det, v);
    t->DisplayMask = QStringLiteral("#,##0.00");
    t->Alignment = Alinhamento::Direita;
  }

  auto* rod = new TRLBand(r.get(), btSummary, QStringLiteral("Totais"));
  linha(rod, QStringLiteral("TracoTotal"), 0);
  rotulo(rod, QStringLiteral("LbTotal"), QStringLiteral("Total"), 342, 4, 80, 9, true);
  const struct {
    const char* nome;
    const char* campo;
    double x, w;
  } somas[] = {{"SomaValor", "valorprevisto", 426, 140}, {"SomaCorrigido", "valorreal", 570, 148}};
  for (const auto& s : somas) {
    auto* t = poe(new TRLDBResult(rod, QString::fromLatin1(s.nome)), s.x, 4, s.w, 14);
    t->DataSource = itens;
    t->DataField = QString::fromLatin1(s.campo);
    t->Info = riSum;
    t->DisplayMask = QStringLiteral("#,##0.00");
    t->Alignment = Alinhamento::Direita;
    t->SetFont(fonte(9, true));
  }
  rotulo(rod, QStringLiteral("LbAtenciosamente"), QStringLiteral("Atenciosamente,"), 0, 40, 300, 9);
  campo(rod, QStringLiteral("DbVendedor"), vendedor, QStringLiteral("nome"), 0, 80, 300, 9);
  campo(rod, QStringLiteral("DbEmpresa"), empresa, QStringLiteral("razaosocial"), 0, 94, 300, 9);
  rod->Height = 112;
  return r;
}

}  // namespace modeloaviso

void RegistraModeloAvisoDebito() {
  // The flag makes later calls return at once, so the registration can be asked for before each
  // print without entering the template twice. Only the function is handed over here; no report is
  // built yet.
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  RegistraModeloRelatorio(ModeloAvisoDebito(), modeloaviso::modeloAvisoDebito);
}
