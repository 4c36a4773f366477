/*
 * Turns a listing key into its LayoutListagem: columns, detail line, totals, title and font
 * settings. LayoutDoCatalogo is the way in and tries three routes in a fixed order: the landscape
 * keys, then the union tables with the "Sindicato" prefix, then a chain of single keys. Each route
 * starts from a new layout that holds the key and appends its columns through poeColunasCatalogo,
 * which numbers the slots. Settings that refer to a column by slot or index depend on that
 * numbering, so they follow the column list they belong to. A key that no route knows yields a
 * layout with the key and no columns, not an error.
 */
#include "tables/TabListagemCatalogo.h"

#include <vector>

namespace tablist {

namespace {

using AlC = Alinhamento;
// Reaches a column only through Moeda or the group loop of vendedorsalario; other columns leave
// Formato empty.
const QString kMoedaCatalogo = QStringLiteral("#,##0.00");

// Caption, field, width, alignment, format and auto-size of one slot.
struct ColCatalogo {
  // The rows below fill this struct by position, so the order of the fields is part of every
  // table. Reordering them or inserting one in the middle would silently shift values, since
  // numbers and booleans convert to one another.
  const char* Titulo;
  const char* Campo;
  double Largura;
  AlC Alinha = AlC::Esquerda;
  // The fifth value of a row, right before Auto. Two plain booleans side by side are easy to swap:
  // a true here gives the money format, a true in the sixth place gives auto-size.
  bool Moeda = false;
  bool Auto = false;
  // The last value, so a row that sets it must spell out all those before it, as in {"Data",
  // "data", 50, AlC::Esquerda, false, false, 7}.
  double Fonte = 0;
};

// Appends Cols to l.Colunas in the order given. The slot count restarts at 1 on each call and
// ignores columns already in l, so a second call on the same layout would give duplicate slots;
// columns added later must number themselves, as the groups of vendedorsalario do.
void poeColunasCatalogo(LayoutListagem& l, const std::vector<ColCatalogo>& Cols) {
  int slot = 0;
  for (const ColCatalogo& k : Cols) {
    ColunaListagem c;
    // Incremented before use: the first column is slot 1 while its index in l.Colunas is 0.
    c.Slot = ++slot;
    // The captions carry accents, so they are decoded as UTF-8; this file must stay saved in that
    // encoding.
    c.Titulo = QString::fromUtf8(k.Titulo);
    c.Campo = QString::fromUtf8(k.Campo);
    c.Largura = k.Largura;
    c.Alinha = k.Alinha;
    c.Formato = k.Moeda ? kMoedaCatalogo : QString();
    c.AutoAjuste = k.Auto;
    c.Fonte = k.Fonte;
    l.Colunas << c;
  }
}

// The layouts of the union tables: their columns and the rich text under each row.
struct SindicatoCatalogo {
  // Compared as Latin-1 and case-sensitively with the requested key, so it must stay plain ASCII
  // to match.
  const char* Chave;
  std::vector<ColCatalogo> Colunas;
  // The name of the field that holds the text, not the text itself.
  const char* Rico;
};

// Named so that the sixth value of a row reads apart from the Moeda flag before it.
constexpr bool kAjusta = true;  // auto-size

// Looks the key up in a table of portrait layouts. It serves the union keys that need nothing
// beyond columns and a rich detail; those with totals or landscape pages are built elsewhere. To
// add a plain union listing, a new row here is enough.
LayoutListagem sindicatoCatalogo(const QString& Chave) {
  // Static because the rows own vectors: they are built once, on the first call, and only read
  // afterwards.
  static const SindicatoCatalogo tabela[] = {
      {"SindicatoComunicacao",
       {{"Data", "data", 60},
        {"Ano", "ano", 40},
        {"Número", "numero", 50},
        {"Assunto", "assunto", 220},
        {"Impresso", "impresso", 50},
        {"Qtde", "qtde", 24},
        {"Valor", "valor", 80},
        {"Autorizado", "autorizado", 60, AlC::Esquerda, false, kAjusta},
        {"Funcionário", "funcionario", 80}},
       ""},
      {"SindicatoDsstSintetico",
       {{"Núm", "recno", 30, AlC::Direita},
        {"Sede", "sede", 70, AlC::Esquerda, false, kAjusta},
        {"Data", "data", 50, AlC::Esquerda, false, kAjusta},
        {"Empresa", "empresa", 100, AlC::Esquerda, false, kAjusta},
        {"Local da Obra", "local", 100, AlC::Esquerda, false, kAjusta},
        {"Responsável", "responsavel", 70},
        {"Trabalhador", "funcionario", 70, AlC::Esquerda, false, false, 7}},
       "solicitacao"},
      {"SindicatoDespesa",
       {{"Sede", "sede", 80, AlC::Esquerda, false, kAjusta},
        {"Nome", "nome", 180, AlC::Esquerda, false, kAjusta},
        {"Empresa", "Empresa", 130, AlC::Esquerda, false, kAjusta},
        {"Data", "data", 60, AlC::Centro},
        {"Tipo", "tipo", 60, AlC::Esquerda, false, kAjusta},
        {"Situação", "situacao", 60, AlC::Esquerda, false, kAjusta},
        {"Descrição", "descricao", 130, AlC::Esquerda, false, kAjusta}},
       ""},
      {"SindicatoBeneficio",
       {{"Sede", "sede", 80},
        {"Trabalhador", "Trabalhador", 180, AlC::Esquerda, false, kAjusta},
        {"Empresa", "Empresa", 150, AlC::Esquerda, false, kAjusta},
        {"Dependente", "Dependente", 180, AlC::Esquerda, false, kAjusta},
        {"Parentesco", "Parentesco", 60},
        {"Núm Dep", "numerodependente", 50}},
       "motivo"},
      {"SindicatoCipa",
       {{"Sede", "sede", 100},
        {"Cargo", "cargo", 100, AlC::Esquerda, false, kAjusta},
        {"Trabalhador", "Trabalhador", 230, AlC::Esquerda, false, kAjusta},
        {"Empresa", "empresa", 150, AlC::Esquerda, false, kAjusta},
        {"Mandato", "mandato", 70, AlC::Centro, false, kAjusta},
        {"Fim Mandato", "fimmandato", 70, AlC::Centro}},
       "livre"},
      {"SindicatoDocumentoSintetico",
       {{"Número", "numero", 60, AlC::Direita},
        {"Sede", "sede", 100, AlC::Esquerda, false, kAjusta},
        {"Pauta", "pauta", 150, AlC::Esquerda, false, kAjusta},
        {"Empresa", "empresa", 150, AlC::Esquerda, false, kAjusta},
        {"Prazo", "prazo", 50},
        {"Tipo", "tipo", 50},
        {"Data", "data", 50, AlC::Esquerda, false, false, 7},
        {"Status", "status", 100, AlC::Esquerda, false, kAjusta}},
       ""},
      {"SindicatoBase",
       {{"Sede", "sede", 70},
        {"Cidade", "sede", 70, AlC::Esquerda, false, kAjusta},
        {"rodovia", "rodovia", 150, AlC::Esquerda, false, kAjusta},
        {"Ditância em Km", "km", 100, AlC::Esquerda, false, kAjusta},
        {"Observacao", "observacao", 150, AlC::Esquerda, false, kAjusta}},
       ""},
      {"SindicatoJuridico",
       {{"Número", "recno", 30, AlC::Direita},
        {"Sede", "sede", 70, AlC::Esquerda, false, kAjusta},
        {"Trabalhador", "Trabalhador", 150, AlC::Esquerda, false, kAjusta},
        {"Empresa", "empresa", 140, AlC::Esquerda, false, kAjusta},
        {"advogado", "advogado", 80, AlC::Esquerda, false, kAjusta},
        {"Situação", "situacao", 70},
        {"Data Hora", "datahora", 70, AlC::Esquerda, false, false, 7},
        {"Local", "local", 100, AlC::Esquerda, false, kAjusta}},
       "observacao"},
      {"SindicatoProcesso",
       {{"Número", "numero", 100, AlC::Direita},
        {"Sede", "sede", 70, AlC::Esquerda, false, kAjusta},
        {"Autor", "Autor", 120, AlC::Esquerda, false, kAjusta},
        {"Empresa", "empresa", 120, AlC::Esquerda, false, kAjusta},
        {"advogado", "advogado", 70, AlC::Esquerda, false, kAjusta},
        {"Andamento", "andamento", 60},
        {"Data Hora", "datahora", 70, AlC::Esquerda, false, false, 7},
        {"Local", "local", 90, AlC::Esquerda, false, kAjusta}},
       "pauta"},
      {"SindicatoTriagem",
       {{"Número", "recno", 30, AlC::Direita},
        {"Sede", "sede", 70, AlC::Esquerda, false, kAjusta},
        {"Trabalhador", "trabalhador", 150, AlC::Esquerda, false, kAjusta},
        {"Atendente", "atendente", 100, AlC::Esquerda, false, kAjusta},
        {"Tipo", "tipo", 80, AlC::Esquerda, false, kAjusta},
        {"Situação", "situacao", 70},
        {"Data Hora", "datahora", 70, AlC::Esquerda, false, false, 7},
        {"Local", "local", 100, AlC::Esquerda, false, kAjusta}},
       "texto"},
  };
  // A new layout per call, so a caller can change what it gets without touching the table.
  LayoutListagem l;
  l.Chave = Chave;
  for (const SindicatoCatalogo& s : tabela) {
    // An unknown key passes every row this way and leaves the loop with l holding only Chave.
    if (Chave != QLatin1String(s.Chave)) continue;
    poeColunasCatalogo(l, s.Colunas);
    l.Detalhe = QString::fromLatin1(s.Rico);
    // The rich flag follows the detail field, so a row without one does not announce rich text.
    l.DetalheRico = !l.Detalhe.isEmpty();
    break;
  }
  return l;
}

// Builds the landscape layouts. Its branches must cover the same keys as the list in
// ListagemPaisagem: a branch whose key is missing there is never reached, and a listed key without
// a branch here ends in the final else.
LayoutListagem paisagemCatalogo(const QString& Chave) {
  LayoutListagem l;
  l.Chave = Chave;
  l.Paisagem = true;
  if (Chave == u"vendedorsalario") {
    // The scale's first fourteen groups; the fifteenth does not fit the page.
    l.TitulosDoCampo = true;
    // Takes slot 1, which is why the groups below start at slot 2.
    poeColunasCatalogo(l, {{"Nível", "nivel", 20}});
    // The group columns differ only in number and width, so they are generated. Group 1 goes to
    // slot 2 and group 14 to slot 15.
    for (int g = 1; g <= 14; ++g) {
      ColunaListagem c;
      c.Slot = g + 1;
      // Pads the number to two digits in base 10: g = 1 gives grupo01 and g = 14 gives grupo14.
      c.Campo = QStringLiteral("grupo%1").arg(g, 2, 10, QLatin1Char('0'));
      // With TitulosDoCampo set above, the field name stands in as the caption.
      c.Titulo = c.Campo;
      // The width goes by slot, not by group: groups 1 to 5 (slots 2 to 6) get 60, groups 6 to 11
      // (slots 7 to 12) get 80 and groups 12 to 14 get 70. With the 20 of the level column that
      // makes 20 + 300 + 480 + 210 = 1010.
      c.Largura = c.Slot <= 6 ? 60 : c.Slot <= 12 ? 80 : 70;
      c.Alinha = AlC::Direita;
      c.Formato = kMoedaCatalogo;
      l.Colunas << c;
    }
  } else if (Chave == u"SindicatoTrabalhador") {
    poeColunasCatalogo(l, {{"Sede", "sede", 100},
                           {"Trabalhador", "nome", 150, AlC::Esquerda, false, kAjusta},
                           {"Empresa", "companhia", 150, AlC::Esquerda, false, kAjusta},
                           {"Identidade", "identidade", 60, AlC::Esquerda, false, kAjusta},
                           {"Função", "funcao", 80, AlC::Esquerda, false, kAjusta},
                           {"Fone. Res.", "foneresidencial", 70},
                           {"Demissão", "demissao", 70},
                           {"Email", "email", 270, AlC::Esquerda, false, kAjusta},
                           {"Salário", "salario", 80, AlC::Direita}});
  } else if (Chave == u"SindicatoLicitacao") {
    poeColunasCatalogo(l, {{"Edital", "edital", 100},
                           {"Sede", "subsede", 100, AlC::Esquerda, false, kAjusta},
                           {"Categoria", "categoria", 100, AlC::Esquerda, false, kAjusta},
                           {"Empresa", "empresa", 200, AlC::Esquerda, false, kAjusta},
                           {"Data", "data", 50},
                           {"Tipo Obra", "tipoobra", 100, AlC::Esquerda, false, kAjusta},
                           {"Local Obra", "localobra", 150},
                           {"Orgão", "orgao", 100, AlC::Esquerda, false, kAjusta},
                           {"Valor", "valor", 70, AlC::Direita, true},
                           {"Valor Adit", "valoraditivo", 50, AlC::Direita, true}});
    // Detail and rich flag are set by hand here, since this route does not go through the table
    // that derives one from the other.
    l.Detalhe = QStringLiteral("enderecoobra");
    l.DetalheRico = true;
  } else if (Chave == u"SindicatoHomologacao") {
    poeColunasCatalogo(l, {{"Sede", "sede", 100},
                           {"Trabalhador", "trabalhador", 190, AlC::Esquerda, false, kAjusta},
                           {"Função", "funcao", 60},
                           {"Situação", "situacao", 120, AlC::Esquerda, false, kAjusta},
                           {"Empresa", "empresa", 160, AlC::Esquerda, false, kAjusta},
                           {"Tipo", "tipo", 60},
                           {"Data", "data", 80, AlC::Centro},
                           {"Local", "local", 100, AlC::Esquerda, false, kAjusta},
                           {"Assistente", "atendente", 80},
                           {"Valor", "valor", 80, AlC::Direita}});
    // Unlike the licitação listing, this one leaves DetalheRico at its default.
    l.Detalhe = QStringLiteral("observacao");
  } else {
    // Takes back the orientation set at the top, so a key without a branch comes out as an empty
    // layout that is not landscape.
    l.Paisagem = false;
  }
  return l;
}

}  // namespace

// Tells whether a key is laid out in landscape. The match is exact and case-sensitive.
bool ListagemPaisagem(const QString& Chave) {
  static const QStringList chaves = {QStringLiteral("vendedorsalario"), QStringLiteral("SindicatoTrabalhador"),
                                     QStringLiteral("SindicatoLicitacao"), QStringLiteral("SindicatoHomologacao")};
  return chaves.contains(Chave);
}

LayoutListagem LayoutDoCatalogo(const QString& Chave) {
  // Must come before the prefix test: three of the landscape keys also start with "Sindicato" and
  // would otherwise reach sindicatoCatalogo, which has no row for them, and return without
  // columns.
  if (ListagemPaisagem(Chave)) return paisagemCatalogo(Chave);
  // SindicatoViagem is held back because it has totals, which a SindicatoCatalogo row cannot
  // express; it has its own branch below.
  if (Chave.startsWith(u"Sindicato") && Chave != u"SindicatoViagem") return sindicatoCatalogo(Chave);
  LayoutListagem l;
  l.Chave = Chave;
  if (Chave == u"Tabela de Preços") {
    // The machine captions run one ahead of the field numbers: "1 maq" reads precoaluguel, "2 maq"
    // reads precomes01 and "4 maq" reads precomes03.
    poeColunasCatalogo(l, {{"Módulo", "modulo", 160},
                           {"Migração", "migracao", 54, AlC::Direita, true},
                           {"R$ adesão", "adesao", 56, AlC::Direita, true},
                           {"Telecurso", "treinamentoremoto", 56, AlC::Direita, true},
                           {"Presencial", "treinamentopresencial", 56, AlC::Direita, true},
                           {"1 maq", "precoaluguel", 48, AlC::Direita, true},
                           {"2 maq", "precomes01", 48, AlC::Direita, true},
                           {"3 maq", "precomes02", 48, AlC::Direita, true},
                           {"4 maq", "precomes03", 48, AlC::Direita, true},
                           {"Semestre 10%", "precosemestral01", 76, AlC::Direita, true},
                           {"Anual 20%", "precoanual01", 60, AlC::Direita, true}});
  } else if (Chave == u"Download versão") {
    poeColunasCatalogo(l, {{"Módulo", "modulo", 200},
                           {"Versão", "versao", 70, AlC::Centro},
                           {"Data da versão", "data", 80, AlC::Centro},
                           {"Download versão atual", "link", 500}});
    l.Detalhe = QStringLiteral("localsoftware");
  } else if (Chave == u"PetDoseVacina") {
    l.Origem = OrigemListagem::Geral;
    l.FonteRelatorio = 10;
    l.FonteTerciario = 10;
    poeColunasCatalogo(l, {{"Data", "data", 70, AlC::Centro},
                           {"Cliente", "cliente", 190},
                           {"Animal", "codigo", 120},
                           {"telefone", "Vendedor", 110},
                           {"Vacina", "Produto", 200},
                           {"Dose", "placa", 40}});
  } else if (Chave == u"PetRaca") {
    poeColunasCatalogo(l, {{"Nome da Raça", "descricao", 200}});
    // The picture is set on the layout, not as a column, so the description keeps slot 1 to
    // itself.
    l.Imagem = QStringLiteral("fotoraca");
    l.LarguraImagem = 74;
    l.AlturaLinha = 43;
  } else if (Chave == u"vendedorgruposalario") {
    poeColunasCatalogo(l, {{"Grupo", "grupo", 50},
                           {"Salário inicial", "salarioinicial", 100, AlC::Esquerda, true},
                           {"Qtde nível", "qtdenivel", 80, AlC::Esquerda, false, kAjusta}});
    l.Detalhe = QStringLiteral("funcao");
  } else if (Chave == u"Afere") {
    l.FonteRelatorio = 14;
    poeColunasCatalogo(l, {{"Nome do Bico", "Bomba", 150, AlC::Centro},
                           {"Data", "data", 150, AlC::Centro},
                           {"Litros", "litros", 150, AlC::Direita}});
    // ColCatalogo has no height, so it is set on the finished column. This has to follow the call
    // above, because the index does not exist before it.
    l.Colunas[0].Altura = 20;
    l.AlturaLinha = 22;
  } else if (Chave == u"SindicatoViagem") {
    poeColunasCatalogo(l, {{"Sede", "sede", 80},
                           {"Funcionário", "funcionario", 100},
                           {"Origem", "origem", 80, AlC::Esquerda, false, kAjusta},
                           {"Destino", "destino", 80, AlC::Esquerda, false, kAjusta},
                           {"Data", "data", 50, AlC::Centro},
                           {"Km", "km", 50},
                           {"Ticket", "ticket", 80, AlC::Direita},
                           {"R$ Ticket", "valorticket", 60, AlC::Direita, true},
                           {"Veículo", "veiculo", 60},
                           {"Placa", "placa", 50}});
    // The numbers are slots counted from 1: Km is the sixth column, Ticket the seventh and R$
    // Ticket the eighth. A column inserted before them means renumbering these entries as well.
    l.Somas = {{6, QStringLiteral("km")}, {7, QStringLiteral("ticket")}, {8, QStringLiteral("valorticket")}};
    l.RotuloSomas = QStringLiteral("Total...:");
  } else if (Chave == u"Sint60A") {
    l.TituloPrincipal = QStringLiteral("Arquivo Sintegra Tipo 60 A");
    l.SecundarioProprio = l.TerciarioProprio = true;  // the Sintegra filter's company and period
    poeColunasCatalogo(l, {{"Data", "Emissao", 44, AlC::Centro},
                           {"7 %", "Imp7", 56, AlC::Direita},
                           {"12 %", "Imp12", 56, AlC::Direita, true},
                           {"17 %", "Imp17", 56, AlC::Direita},
                           {"Substit", "ImpSubs", 56, AlC::Direita},
                           {"Isento", "ImpIsento", 36, AlC::Direita},
                           {"N.Incid", "ImpNaoIncidente", 36, AlC::Direita},
                           {"Desc", "ImpDesconto", 36, AlC::Direita, true},
                           {"Cancel", "ImpCancelamento", 38, AlC::Direita},
                           {"Pri Cup", "PrimeiroCupom", 48, AlC::Direita},
                           {"Ult Cup", "UltimoCupom", 40, AlC::Direita},
                           {"Bruto", "VendaBruta", 60},
                           {"Líquido", "", 60, AlC::Direita, true},
                           {"Total", "TotalizadorGeral", 60, AlC::Direita}});
    // Index 12 is slot 13, "Líquido", which is calculated: gross sales less discount and
    // cancellations. With 1000 gross, 50 discount and 20 cancelled it gives 930. Adding or
    // removing a column before it moves the index.
    l.Colunas[12].Formula = QStringLiteral("((VendaBruta-ImpDesconto)-(ImpCancelamento))");
    // Runs after the list is complete so that all fourteen columns get the same font size; it
    // would overwrite a size given in a row.
    for (ColunaListagem& c : l.Colunas) c.Fonte = 7;
    // These count slots from 1, unlike the index above: 12 here is "Bruto", while Colunas[12] is
    // "Líquido".
    l.Somas = {{4, QStringLiteral("Imp17")}, {5, QStringLiteral("ImpSubs")}, {12, QStringLiteral("VendaBruta"), 5}};
    l.RotuloSomas = QStringLiteral("Total...:");
  } else if (Chave == u"Saldo") {
    l.TituloPrincipal = QStringLiteral("Acompanhamento de Conta Corrente");
    l.TerciarioProprio = true;  // the screen's window caption
    // Every amount with its cents, as the screen shows them.
    poeColunasCatalogo(l, {{"Conta Corrente", "ClienteConta", 100},
                           {"Entrada", "Entrada", 50, AlC::Direita, true},
                           {"Saída", "Saida", 50, AlC::Direita, true},
                           {"Ent.Conc", "EntradaConciliada", 60, AlC::Direita, true},
                           {"Saí.Conc", "SaidaConciliada", 60, AlC::Direita, true},
                           {"Realizado", "SaldoRealizado", 60, AlC::Direita, true},
                           {"Conciliado", "Saldo", 60, AlC::Direita, true},
                           {"Conci+Limite", "SaldoRealComLimite", 70, AlC::Direita, true},
                           {"Futuro", "SaldoNaoConciliado", 60, AlC::Direita, true},
                           {"Fut + Lim", "SaldoFuturoComLimite", 70, AlC::Direita, true}});
  }
  // A key that matched no branch arrives here with only Chave set, so a caller can recognise it by
  // the empty Colunas.
  return l;
}

}  // namespace tablist
