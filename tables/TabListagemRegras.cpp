/*
 * Decides how each lookup table is printed and prepares the rows for it, without touching a
 * widget. DespachoDaImpressao or, for the tables with a print panel, EscolhaDoPainel yields a
 * listing key, and LayoutDaListagem turns that key into columns and a row origin. Layouts of
 * origin Rascunho read a scratch table shared by the functions below: it is emptied with
 * LimpaRascunho, filled by GravaLinhasEmpacotadas or one of the PreencheRascunho functions, and
 * opened with AbreRascunho, in that order. The column names in a layout must therefore match the
 * cells its filler writes. The finished request goes to ImprimeListagem, which passes it to the
 * one installed printer function.
 */
#include "tables/TabListagemRegras.h"

#include "tables/TabListagemCatalogo.h"

#include <QHash>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace tablist {

namespace {

using A = Alinhamento;
const QString kMoedaListagem = QStringLiteral("#,##0.00");

// Titulo and Campo are decoded as UTF-8, so the accented captions below survive as plain literals.
// The font size and cell height are left at 0, which means the form's own; a layout that needs
// others sets them after adding its columns.
ColunaListagem colListagem(int Slot, const char* Titulo, const char* Campo, double Largura, A Alinha = A::Esquerda,
                           const QString& Formato = QString(), bool Auto = false) {
  ColunaListagem c;
  c.Slot = Slot;
  c.Titulo = QString::fromUtf8(Titulo);
  c.Campo = QString::fromUtf8(Campo);
  c.Largura = Largura;
  c.Alinha = Alinha;
  c.Formato = Formato;
  c.AutoAjuste = Auto;
  return c;
}

// The four cells of a packed scratch listing, with their captions.
LayoutListagem empacotadaListagem(const QString& Chave, const QStringList& Titulos,
                                  const QList<double>& Larguras = {174, 170, 170, 170}) {
  LayoutListagem l;
  l.Chave = Chave;
  l.Origem = OrigemListagem::Rascunho;
  // Slots count from 1 while the lists count from 0: i = 2 gives slot 3, field CustoSecundario3
  // and the third caption. value() returns an empty caption or a zero width when a list is shorter
  // than four, instead of failing.
  for (int i = 0; i < 4; ++i) {
    ColunaListagem c;
    c.Slot = i + 1;
    c.Titulo = Titulos.value(i);
    c.Campo = QStringLiteral("CustoSecundario%1").arg(i + 1);
    c.Largura = Larguras.value(i);
    l.Colunas << c;
  }
  return l;
}

// The last two arguments are in the opposite order to FloatToStrF: numeroListagem(v, 2, 6) asks
// for precision 6 and 2 decimals. Swapping them compiles without complaint and changes the printed
// number.
QString numeroListagem(double Valor, int Decimais, int Precisao) {
  return FloatToStrF(Valor, TFloatFormat::ffNumber, Precisao, Decimais);
}

// Writing, reading and summing the scratch rows all take their connection from here, so they see
// the same table. The product register is read on S.Rede instead.
TZConnection* conexaoRascunho(const SessaoPrograma& S) { return EscolheConexao(S.Tmp, S.Rede); }

// A column of a product in the register, by company and code (empty when none).
QString campoEstoqueListagem(TZConnection* Rede, const QString& Empresa, const QString& Codigo, const QString& Campo) {
  // A column name cannot be a bound parameter, so Campo goes into the SQL text as it is; pass it
  // fixed names from the code, as the callers here do. Company and code are bound. An empty result
  // can mean either no such product or a blank column, and callers cannot tell the two apart.
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select ") + Campo + QStringLiteral(" from estoque where empresa=:e and codigo=:c limit 1"));
  q.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  q.ParamByName(QStringLiteral("c"))->SetAsString(Codigo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
}

// One scratch row; the row number keeps the order the rows were written in.
struct LinhaRascunho {
  // The arrays map by position to the table's columns: Cs to CustoSecundario1..4, Vs to
  // varstring1..2 and Vd to Vardouble1..3. So Vd[1] is what a layout reads as Vardouble2. What
  // each cell means depends on the function that fills it.
  QString Cs[4];
  QString Vs[2];
  double Vd[3] = {0, 0, 0};
};

// Appends to what the scratch table already holds and deletes nothing. An empty list leaves the
// table unchanged.
void gravaRascunho(const SessaoPrograma& S, const QList<LinhaRascunho>& Linhas) {
  TZConnection* c = conexaoRascunho(S);
  // Numbering continues from the highest Recno present: with 12 rows numbered 1 to 12 the next one
  // gets 13, and an empty table starts at 1 because coalesce turns the null maximum into 0.
  // Fields(0) can be read without an IsEmpty test, since an aggregate without grouping always
  // returns one row.
  const int base = [&] {
    TZQuery m(c);
    m.SQL.SetText(QStringLiteral("select coalesce(max(Recno),0) from ") + NomeRascunho(S));
    m.Open();
    return m.Fields(0)->AsInteger();
  }();
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("insert into ") + NomeRascunho(S) +
                QStringLiteral(" (Recno,CustoSecundario1,CustoSecundario2,CustoSecundario3,CustoSecundario4,"
                               "varstring1,varstring2,Vardouble1,Vardouble2,Vardouble3) "
                               "values (:r,:c1,:c2,:c3,:c4,:s1,:s2,:d1,:d2,:d3)"));
  int n = base;
  for (const LinhaRascunho& l : Linhas) {
    // One statement serves all the rows, so each of its ten parameters is set again on every pass;
    // one left out could carry over the value of the previous row.
    q.ParamByName(QStringLiteral("r"))->SetAsInteger(++n);
    for (int i = 0; i < 4; ++i) q.ParamByName(QStringLiteral("c%1").arg(i + 1))->SetAsString(l.Cs[i]);
    for (int i = 0; i < 2; ++i) q.ParamByName(QStringLiteral("s%1").arg(i + 1))->SetAsString(l.Vs[i]);
    for (int i = 0; i < 3; ++i) q.ParamByName(QStringLiteral("d%1").arg(i + 1))->SetAsFloat(l.Vd[i]);
    q.ExecSQL();
  }
}

// A dataset without the field gives empty text rather than an error, so the fillers accept grids
// that lack a column. The price is that a misspelt field name shows up only as a blank cell.
QString textoCampoListagem(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}

// A number column read as a number; a text column read with the program's separators.
double numeroCampoListagem(const TDataSet& d, const char* Campo) {
  // A missing field and a null both count as 0, which the price and cost rules further down treat
  // as "no value given".
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  if (!f || f->IsNull()) return 0;
  return IsNumericType(f->DataType()) ? f->AsFloat() : TextoParaDecimal(f->AsString());
}

}  // namespace

// Tries the names in stages: the packed tables, the packed listings with special captions or
// widths, the layouts spelled out here, and finally the catalogue. A key caught by an earlier
// stage never reaches a later one.
LayoutListagem LayoutDaListagem(const QString& Chave, bool Procedimento) {
  const QString d = QStringLiteral("Descrição");
  // An empty caption list stands for "Descrição" over all four cells. Tables packed four to a line
  // carry one text per row and so repeat one caption; those packed two to a line alternate two
  // captions, to match the pairs that Empacota lays out.
  static const QHash<QString, QStringList> titulosPacotes = {
      {QStringLiteral("Grupo"), {}},          {QStringLiteral("SubGrupo"), {}},
      {QStringLiteral("Extra1"), {}},         {QStringLiteral("CustoPrincipal"), {}},
      {QStringLiteral("Funcao"), {}},         {QStringLiteral("Banco"), {}},
      {QStringLiteral("Atividade"), {}},      {QStringLiteral("EstadoCivil"), {}},
      {QStringLiteral("ccustos"), {}},        {QStringLiteral("TipoCliente"), {}},
      {QStringLiteral("PetEspecie"), QStringList(4, QStringLiteral("Espécie"))},
      {QStringLiteral("PetPelagem"), QStringList(4, QStringLiteral("Pelagem"))},
      {QStringLiteral("ProdAtiv"), {QStringLiteral("Atividade"), QStringLiteral("Duração(min)"),
                                    QStringLiteral("Atividade"), QStringLiteral("Duração(min)")}},
      {QStringLiteral("Estado"), {QStringLiteral("Estado"), QStringLiteral("Imposto"), QStringLiteral("Estado"),
                                  QStringLiteral("Imposto")}},
  };
  if (auto it = titulosPacotes.constFind(Chave); it != titulosPacotes.constEnd())
    return empacotadaListagem(Chave, it->isEmpty() ? QStringList(4, d) : *it);
  if (Chave == u"Dolar") {
    // Kept out of the static table above, which is built once and would go on showing the currency
    // symbol it was first built with.
    const QString v = QStringLiteral("Valor ") + SimboloMoeda;
    return empacotadaListagem(Chave, {QStringLiteral("Data"), v, QStringLiteral("Data"), v});
  }
  if (Chave == u"FormaPag") {
    const QString t = QStringLiteral("Tx Serviço + Dias Pagamento");
    return empacotadaListagem(Chave, {d, t, d, t}, {176, 170, 170, 170});
  }
  if (Chave == u"Natureza")
    return empacotadaListagem(Chave, {QStringLiteral("Código"), d, QStringLiteral("Código"), d}, {60, 250, 60, 250});

  LayoutListagem l;
  l.Chave = Chave;
  auto& c = l.Colunas;
  // This test has to come before the plain "kit" one, which would also match and hide it. The
  // procedure variant keeps the default origin and lists the grid's own rows, while the other
  // prints the scratch rows written by PreencheRascunhoKit.
  if (Chave == u"kit" && Procedimento) {
    c << colListagem(1, "Kit Código", "kitcodigo", 120) << colListagem(2, "Sequência", "sequencia", 60)
      << colListagem(3, "Procedimento", "CodigoProduto", 280) << colListagem(4, "Qtde", "kitdoubleqtde", 60, A::Direita)
      << colListagem(5, "Descrição do kit", "Descricao", 210);
  } else if (Chave == u"kit") {
    l.Origem = OrigemListagem::Rascunho;
    c << colListagem(1, "Kit Código", "custosecundario1", 70) << colListagem(2, "Código Produto", "custosecundario2", 70)
      << colListagem(3, "Descrição do Produto", "varstring1", 250) << colListagem(4, "Qtde", "Vardouble1", 60, A::Direita)
      << colListagem(5, "Nome do Kit", "varstring2", 200) << colListagem(6, "Valor", "Vardouble2", 70, A::Direita);
  } else if (Chave == u"KitPrimaReceitaListagem" || Chave == u"KitPrima") {
    // Follows the cells of PreencheRascunhoReceitas: varstring1 describes the finished product and
    // varstring2 the raw material. That function also stores the stock company in CustoSecundario4
    // and the loss percentage in Vardouble3, which have no column here.
    l.Origem = OrigemListagem::Rascunho;
    c << colListagem(1, "Empresa", "CustoSecundario1", 80) << colListagem(2, "Código do Produto", "CustoSecundario2", 100)
      << colListagem(3, "Descrição", "varstring1", 150) << colListagem(4, "Cod Mat Prima", "CustoSecundario3", 100)
      << colListagem(5, "Qtde", "Vardouble1", 50, A::Direita) << colListagem(6, "Descrição", "varstring2", 170)
      << colListagem(7, "Preço Custo", "Vardouble2", 70, A::Direita);
  } else if (Chave == u"KitPrimaReceitaUnica") {
    // Company and product are the same on every row of a single recipe, so they have no columns
    // here. They belong in the tertiary title, whose text comes from TerciarioReceitaUnica, and
    // the totals in the closing line from RodapeReceitaUnica.
    l.Origem = OrigemListagem::Rascunho;
    l.TerciarioProprio = true;
    l.FonteTerciario = 12;
    l.RodapeEsquerda = 50;
    l.FonteRodape = 12;
    c << colListagem(1, "Código ítem relacionado", "CustoSecundario3", 150)
      << colListagem(2, "Descrição", "varstring2", 350) << colListagem(3, "Qtde", "Vardouble1", 100, A::Direita)
      << colListagem(4, "Preço Custo", "Vardouble2", 100, A::Direita, kMoedaListagem);
    // Runs after the columns are added, because colListagem has no font argument. Only the first
    // column is given a cell height.
    for (ColunaListagem& k : c) k.Fonte = 12;
    c[0].Altura = 24;
  } else if (Chave == u"Tabela de Preço modelo 2") {
    // Reads the cells written by PreencheRascunhoTabelaPreco, where CustoSecundario2 is the row's
    // own description and CustoSecundario4 the product's.
    l.Origem = OrigemListagem::Rascunho;
    c << colListagem(1, "Código da Tabela", "CustoSecundario1", 100)
      << colListagem(2, "Descrição", "CustoSecundario2", 100, A::Esquerda, {}, true)
      << colListagem(3, "código", "CustoSecundario3", 80, A::Esquerda, {}, true)
      << colListagem(4, "Descrição do produto", "CustoSecundario4", 350, A::Esquerda, {}, true)
      << colListagem(5, "Preço", "VarDouble1", 60, A::Esquerda, kMoedaListagem);
  } else if (Chave == u"Unidade") {
    c << colListagem(1, "Descrição", "descricao", 160) << colListagem(2, "Relação", "relacao", 36, A::Direita)
      << colListagem(3, "Unidade Relacionada", "unidade", 100);
  } else if (Chave == u"codorigfornec") {
    c << colListagem(1, "Empresa", "empresa", 60) << colListagem(2, "Código", "codigo", 90)
      << colListagem(3, "Códig Fornec", "codigobarra", 90)
      << colListagem(4, "Descricão", "descricaofornec", 200, A::Esquerda, {}, true)
      << colListagem(5, "Cnpj Fornecedor", "fornecedor", 110) << colListagem(6, "Cst", "cst", 50)
      << colListagem(7, "Und", "unidade", 40) << colListagem(8, "NCM", "ncm", 80);
  } else if (Chave == u"perfilbancostr") {
    l.TerciarioProprio = true;  // "Arquivo (" + the file's name + ")", set by the caller
    c << colListagem(1, "Nome", "nome", 140) << colListagem(2, "tipo", "tipo", 60)
      << colListagem(3, "Tamanho", "tamanho", 60, A::Direita)
      << colListagem(4, "Descricao", "descricaoresumida", 350, A::Esquerda, {}, true);
  } else if (Chave == u"ContaBancaria") {
    c << colListagem(1, "Nome da Conta", "ClienteConta", 170) << colListagem(2, "Nome do Banco", "NomeBanco", 206)
      << colListagem(3, "Número da Conta", "NumeroConta", 90) << colListagem(4, "Agência", "Agencia", 104)
      << colListagem(5, "Limite", "Limite", 60, A::Direita) << colListagem(6, "Lastro", "Lastro", 60, A::Direita);
  } else if (Chave == u"Indica") {
    c << colListagem(1, "Nome", "Indicacao", 160) << colListagem(2, "% Com", "Comissao", 36, A::Direita)
      << colListagem(3, "Conta Depósito", "ContaDeposito", 100) << colListagem(4, "Telefone", "Telefone", 100)
      << colListagem(5, "Aniversário", "Aniversario", 100) << colListagem(6, "Email", "Email", 180);
  } else if (Chave == u"PrecoCliente") {
    c << colListagem(1, "Nome do Cliente", "Cliente", 450) << colListagem(2, "Preço", "Preco", 100, A::Direita)
      << colListagem(3, "% Desconto", "Desconto", 100, A::Direita);
    for (ColunaListagem& k : c) k.Fonte = 10;
  } else if (Chave == u"mesas") {
    c << colListagem(1, "Empresa", "empresa", 100) << colListagem(2, "Mesa", "mesanumero", 100)
      << colListagem(3, "Garçom", "garcompadrao", 100) << colListagem(4, "Com %", "comissaoper", 40, A::Direita)
      << colListagem(5, "Com R$", "comissaoRs", 40, A::Direita)
      << colListagem(6, "Cobrar 10%", "cobrarservicos", 80, A::Centro)
      << colListagem(7, "Fumante", "fumante", 80, A::Centro) << colListagem(8, "Setor", "setor", 100, A::Direita);
  } else if (Chave == u"bomba") {
    c << colListagem(1, "Nome", "nome", 60, A::Centro) << colListagem(2, "tanque", "tanque", 100)
      << colListagem(3, "Preço", "preco", 70, A::Direita) << colListagem(4, "Status", "status", 40, A::Centro)
      << colListagem(5, "Tipo Bomba", "bombamecanica", 60, A::Centro)
      << colListagem(6, "Tipo medição", "tipo_medicao", 80, A::Centro)
      << colListagem(7, "Encerrante Inicial", "encerranteinicial", 100, A::Direita)
      << colListagem(8, "Encerrante Final", "encerrantefinal", 100, A::Direita)
      << colListagem(9, "Última Leitura", "marcalitros", 100, A::Direita);
  } else {
    // The catalogue's layout is returned whole; the one begun above is dropped, so nothing set on
    // it before the chain of tests reaches these listings.
    return LayoutDoCatalogo(Chave);
  }
  return l;
}

// A dedicated dataset decides alone: if its name is not in the first table the answer is
// Preparo::Nenhum, and Tabela is not consulted. Dedicado must match in exact case, whereas Tabela
// is lowered first, so "FormaPag" and "FORMAPAG" both find "formapag". New keys in the second
// table must be written in lower case or they will never match.
DespachoListagem DespachoDaImpressao(const QString& Dedicado, const QString& Tabela) {
  if (!Dedicado.isEmpty()) {
    // The optional third value asks for landscape paper; entries without it stay in portrait. The
    // key may differ from the dataset's name, as TabelaSalario, which prints the "vendedorsalario"
    // layout.
    static const QHash<QString, DespachoListagem> porDedicado = {
        {QStringLiteral("Kit"), {Preparo::Kit, QStringLiteral("kit")}},
        {QStringLiteral("Intervencao"), {Preparo::Certificado, {}}},
        {QStringLiteral("PetDoseVacina"), {Preparo::Vacinas, QStringLiteral("PetDoseVacina")}},
        {QStringLiteral("VendedorGrupoSalario"), {Preparo::Direta, QStringLiteral("vendedorgruposalario")}},
        {QStringLiteral("Afere"), {Preparo::Direta, QStringLiteral("Afere")}},
        {QStringLiteral("Saldo"), {Preparo::Direta, QStringLiteral("Saldo")}},
        {QStringLiteral("Sint60A"), {Preparo::Direta, QStringLiteral("Sint60A")}},
        {QStringLiteral("SindicatoViagem"), {Preparo::Direta, QStringLiteral("SindicatoViagem")}},
        {QStringLiteral("SindicatoBeneficio"), {Preparo::Direta, QStringLiteral("SindicatoBeneficio")}},
        {QStringLiteral("TabelaSalario"), {Preparo::Direta, QStringLiteral("vendedorsalario"), true}},
        {QStringLiteral("Trabalhador"), {Preparo::Direta, QStringLiteral("SindicatoTrabalhador"), true}},
        {QStringLiteral("SindicatoHomologacao"), {Preparo::Direta, QStringLiteral("SindicatoHomologacao"), true}},
        {QStringLiteral("SindicatoBase"), {Preparo::Direta, QStringLiteral("SindicatoBase")}},
        {QStringLiteral("SindicatoCipa"), {Preparo::Direta, QStringLiteral("SindicatoCipa")}},
        {QStringLiteral("PetRaca"), {Preparo::Direta, QStringLiteral("PetRaca")}},
    };
    return porDedicado.value(Dedicado);
  }
  // The three "extra" tables share the layout "Extra1". The entries marked Painel have no key
  // because EscolhaDoPainel supplies it from the listing type selected. A table marked PorDois
  // needs a two-text branch in TextosDaLinha, and one marked PorQuatro needs a single text.
  static const QHash<QString, DespachoListagem> porTabela = {
      {QStringLiteral("formapag"), {Preparo::PorDois, QStringLiteral("FormaPag")}},
      {QStringLiteral("grupo"), {Preparo::PorQuatro, QStringLiteral("Grupo")}},
      {QStringLiteral("funcao"), {Preparo::PorQuatro, QStringLiteral("Funcao")}},
      {QStringLiteral("subgrupo"), {Preparo::PorQuatro, QStringLiteral("SubGrupo")}},
      {QStringLiteral("estado"), {Preparo::PorDois, QStringLiteral("Estado")}},
      {QStringLiteral("conta"), {Preparo::Direta, QStringLiteral("ContaBancaria")}},
      {QStringLiteral("kitprima"), {Preparo::Painel, {}}},
      {QStringLiteral("codorigfornec"), {Preparo::Painel, {}}},
      {QStringLiteral("unidade"), {Preparo::Direta, QStringLiteral("Unidade")}},
      {QStringLiteral("perfilbancostr"), {Preparo::FiltroExigido, QStringLiteral("perfilbancostr")}},
      {QStringLiteral("bomba"), {Preparo::Direta, QStringLiteral("bomba")}},
      {QStringLiteral("mesas"), {Preparo::Direta, QStringLiteral("mesas")}},
      {QStringLiteral("indica"), {Preparo::Direta, QStringLiteral("Indica")}},
      {QStringLiteral("petespecie"), {Preparo::PorQuatro, QStringLiteral("PetEspecie")}},
      {QStringLiteral("civil"), {Preparo::PorQuatro, QStringLiteral("EstadoCivil")}},
      {QStringLiteral("atividad"), {Preparo::PorQuatro, QStringLiteral("Atividade")}},
      {QStringLiteral("extra1"), {Preparo::PorQuatro, QStringLiteral("Extra1")}},
      {QStringLiteral("extra2"), {Preparo::PorQuatro, QStringLiteral("Extra1")}},
      {QStringLiteral("extra3"), {Preparo::PorQuatro, QStringLiteral("Extra1")}},
      {QStringLiteral("preco"), {Preparo::Direta, QStringLiteral("PrecoCliente")}},
      {QStringLiteral("dolar"), {Preparo::PorDois, QStringLiteral("Dolar")}},
      {QStringLiteral("petpelagem"), {Preparo::PorQuatro, QStringLiteral("PetPelagem")}},
      {QStringLiteral("prodativ"), {Preparo::PorDois, QStringLiteral("ProdAtiv")}},
      {QStringLiteral("banco"), {Preparo::PorQuatro, QStringLiteral("Banco")}},
      {QStringLiteral("natureza"), {Preparo::PorDois, QStringLiteral("Natureza")}},
      {QStringLiteral("tipocli"), {Preparo::PorQuatro, QStringLiteral("TipoCliente")}},
  };
  return porTabela.value(Tabela.toLower());
}

// The number of texts returned has to agree with the packing. Five tables give two: formapag,
// estado, dolar, prodativ and natureza, the same five that DespachoDaImpressao marks PorDois. With
// four to a line, Empacota keeps just the first text and would drop a second one.
QStringList TextosDaLinha(const QString& Tabela, const TDataSet& Linha, const QString& Simbolo) {
  const QString t = Tabela.toLower();
  const auto campo = [&](const char* c) { return textoCampoListagem(Linha, c); };
  const auto numero = [&](const char* c) { return numeroCampoListagem(Linha, c); };
  if (t == u"formapag")
    return {campo("Descricao"),
            numeroListagem(numero("Administracao"), 2, 6) + QStringLiteral("%  +  ") + campo("Dias") +
                QStringLiteral(" dias")};
  if (t == u"estado")
    return {campo("Codigo") + QStringLiteral(" - ") + campo("Descricao"),
            QStringLiteral("Icm Cp ") + numeroListagem(numero("IcmsCompra"), 2, 5) + QStringLiteral(" Icm Vn ") +
                numeroListagem(numero("IcmsVenda"), 2, 5)};
  if (t == u"dolar") return {campo("Data"), numeroListagem(numero("Valor"), 3, 7) + QLatin1Char(' ') + Simbolo};
  if (t == u"prodativ") return {campo("Atividade"), campo("Duracao")};
  if (t == u"natureza") return {campo("codigo"), campo("descricao")};
  if (t == u"petespecie" || t == u"petpelagem" || t == u"banco")
    return {campo("codigo") + QStringLiteral(" - ") + campo("descricao")};
  if (t == u"atividad") return {campo("Atividade")};
  if (t == u"tipocli") return {campo("tipo")};
  // These two are not in DespachoDaImpressao; EscolhaDoPainel picks their packed layouts,
  // "CustoPrincipal" and "ccustos".
  if (t == u"ccustop" || t == u"ccustos") return {campo("descricao") + QStringLiteral(" - ") + campo("tipox")};
  // The fallback serves the tables whose single text is the description, such as grupo, subgrupo,
  // funcao, civil and the three extras. A new packed table with a Descricao field needs no branch
  // of its own.
  return {campo("Descricao")};
}

QList<QStringList> Empacota(const QList<QStringList>& Linhas, int Por) {
  QList<QStringList> r;
  // Any value of Por other than 2 is treated as 4.
  const int passo = Por == 2 ? 2 : 4;
  for (qsizetype i = 0; i < Linhas.size(); i += passo) {
    QStringList l;
    for (int k = 0; k < passo; ++k) {
      // Positions past the last row become an empty list, whose value() gives blank cells, so the
      // last line still has four. Five rows packed by four give two lines, the second with one
      // text and three blanks; three rows packed by two give a second line with the third row's
      // pair and two blanks.
      const QStringList fonte = i + k < Linhas.size() ? Linhas.at(i + k) : QStringList();
      if (passo == 4)
        l << fonte.value(0);
      else
        l << fonte.value(0) << fonte.value(1);
    }
    r << l;
  }
  return r;
}

EscolhaPainel EscolhaDoPainel(const QString& Tipo, const QString& Dedicado, const QString& Tabela) {
  // The table name is blanked when a dedicated dataset is in use, so the tests on t below apply to
  // the generic dataset alone and cannot catch a leftover table name.
  const QString t = Dedicado.isEmpty() ? Tabela.toLower() : QString();
  EscolhaPainel e;
  // Tested first, so the letterhead is available whatever table is open. In the branches that
  // follow, a listing type that matches none of the names leaves Painel::Nenhum.
  if (Tipo == u"Papel Timbrado (1 folha)") {
    e.Qual = Painel::PapelTimbrado;
  } else if (t == u"modulos") {
    e.Qual = Painel::Modulos;
    e.Chave = Tipo;
  } else if (t == u"estoquepreco") {
    if (Tipo == u"Tabela de Preço modelo 1") e.Qual = Painel::PrecoModelo1;
    // The listing type itself serves as the key, so its wording must stay identical to the name
    // tested in LayoutDaListagem. Changing the caption in one place alone would send the key on to
    // the catalogue.
    if (Tipo == u"Tabela de Preço modelo 2") e = {Painel::PrecoModelo2, Tipo};
  } else if (Dedicado == u"ccustop") {
    if (Tipo == u"Listagem Centro de Resultados(Analítica)") e.Qual = Painel::CentroAnalitico;
    if (Tipo == u"Listagem Centro de Resultados") e = {Painel::CentroSintetico, QStringLiteral("CustoPrincipal")};
  } else if (t == u"ccustos") {
    if (Tipo == u"Listagem Plano de Contas(Analítica)") e.Qual = Painel::PlanoAnalitico;
    if (Tipo == u"Listagem Plano de Contas") e = {Painel::PlanoSintetico, QStringLiteral("ccustos")};
  } else if (Dedicado.startsWith(u"Sindicato")) {
    // Each entry gives the layout key and whether it prints in landscape, which only
    // SindicatoLicitacao does. Two keys differ from their dataset's name: SindicatoDsst and
    // SindicatoDocumento use layouts ending in "Sintetico".
    static const QHash<QString, std::pair<const char*, bool>> sindicatos = {
        {QStringLiteral("SindicatoComunicacao"), {"SindicatoComunicacao", false}},
        {QStringLiteral("SindicatoLicitacao"), {"SindicatoLicitacao", true}},
        {QStringLiteral("SindicatoProcesso"), {"SindicatoProcesso", false}},
        {QStringLiteral("SindicatoDespesa"), {"SindicatoDespesa", false}},
        {QStringLiteral("SindicatoDsst"), {"SindicatoDsstSintetico", false}},
        {QStringLiteral("SindicatoJuridico"), {"SindicatoJuridico", false}},
        {QStringLiteral("SindicatoTriagem"), {"SindicatoTriagem", false}},
        {QStringLiteral("SindicatoDocumento"), {"SindicatoDocumentoSintetico", false}},
    };
    if (auto it = sindicatos.constFind(Dedicado); it != sindicatos.constEnd() && Tipo == u"Listagem Sintética")
      e = {Painel::Sindicato, QString::fromLatin1(it->first), it->second};
  } else if (t == u"codorigfornec") {
    e = {Painel::CodOrigFornec, QStringLiteral("codorigfornec")};
  } else if (t == u"kitprima") {
    e.Qual = Painel::Receitas;
    // "Receita única" both limits the filling to the current recipe and selects the layout without
    // product columns. Any other type lists every recipe; "KitPrimaReceitaListagem" and "KitPrima"
    // have the same columns.
    e.SoAtual = Tipo == u"Receita única";
    e.Chave = e.SoAtual                      ? QStringLiteral("KitPrimaReceitaUnica")
              : Tipo == u"Receita Listagem" ? QStringLiteral("KitPrimaReceitaListagem")
                                            : QStringLiteral("KitPrima");
  }
  return e;
}

QString NomeRascunho(const SessaoPrograma& S) { return S.TabelaMaquina(QStringLiteral("tempimptab")); }

// Call it before each filling, because gravaRascunho only appends. Otherwise the rows of an
// earlier listing would be printed again, and RodapeReceitaUnica would add their costs to the
// total.
void LimpaRascunho(const SessaoPrograma& S) { LimpaTabela(NomeRascunho(S), QStringLiteral("Tmp")); }

// With PorKit, Recno as second key keeps the lines of one kit in their written order even when its
// rows were not stored together. The shared pointer can be placed in PedidoListagem::Proprios, so
// the rows stay open as long as the request or a copy of it exists.
std::shared_ptr<TZQuery> AbreRascunho(const SessaoPrograma& S, bool PorKit) {
  auto q = std::make_shared<TZQuery>(conexaoRascunho(S));
  q->SQL.SetText(QStringLiteral("select * from ") + NomeRascunho(S) +
                 (PorKit ? QStringLiteral(" order by custosecundario1, Recno") : QStringLiteral(" order by Recno")));
  q->Open();
  return q;
}

void GravaLinhasEmpacotadas(const SessaoPrograma& S, const QList<QStringList>& Linhas) {
  QList<LinhaRascunho> r;
  for (const QStringList& l : Linhas) {
    LinhaRascunho x;
    // A line shorter than four cells is filled up with blanks and anything beyond the fourth is
    // ignored. The varstring and Vardouble columns get empty text and zeros.
    for (int i = 0; i < 4; ++i) x.Cs[i] = l.value(i);
    r << x;
  }
  gravaRascunho(S, r);
}

double PrecoLinhaKit(const SessaoPrograma& S, double Valor, const QString& TipoPreco, const QString& Empresa,
                     const QString& Codigo) {
  if (Valor > 0) return Valor;
  static const char* const colunas[] = {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"};
  const QChar k = TipoPreco.isEmpty() ? QChar() : TipoPreco.at(0);
  // An empty TipoPreco becomes the null character, which sorts below '1' and so returns 0 here.
  // This range test also guards the index on the next line: "3" gives index 2, precorevenda, and
  // any character outside '1' to '4' would read past the array.
  if (k < u'1' || k > u'4') return 0;
  return DecimalDoTexto(campoEstoqueListagem(S.Rede, Empresa, Codigo, QString::fromLatin1(colunas[k.unicode() - '1'])))
      .value_or(0);
}

void PreencheRascunhoKit(const SessaoPrograma& S, TDataSet& Kit) {
  QList<LinhaRascunho> r;
  // Walks the caller's own dataset and so moves its current row. Each row costs one register query
  // for the description, and a second one when the line has no price of its own and its price kind
  // is valid.
  for (Kit.First(); !Kit.Eof(); Kit.Next()) {
    const QString empresa = textoCampoListagem(Kit, "empresa");
    const QString codigo = textoCampoListagem(Kit, "codigoproduto");
    LinhaRascunho x;
    x.Cs[0] = textoCampoListagem(Kit, "kitcodigo");
    x.Cs[1] = codigo;
    x.Vs[0] = campoEstoqueListagem(S.Rede, empresa, codigo, QStringLiteral("descricao"));
    // The quantity as the grid shows it: the whole number beside it is rounded.
    x.Vd[0] = numeroCampoListagem(Kit, "kitdoubleqtde");
    x.Vs[1] = textoCampoListagem(Kit, "descricao");
    // This is the price of one unit, not multiplied by the quantity in Vd[0].
    x.Vd[1] =
        PrecoLinhaKit(S, numeroCampoListagem(Kit, "valor"), textoCampoListagem(Kit, "tipopreco"), empresa, codigo);
    r << x;
  }
  gravaRascunho(S, r);
  Kit.First();
}

void PreencheRascunhoReceitas(const SessaoPrograma& S, TDataSet& Grade, bool SoAtual) {
  // Read before First() moves the grid, since it identifies the row to return to at the end.
  const QString recno = textoCampoListagem(Grade, "recno");
  if (!SoAtual) Grade.First();
  QList<LinhaRascunho> r;
  TZQuery q(S.Rede);
  q.SQL.SetText(QStringLiteral("select * from kitprima where codigoproduto=:c and empresa=:e order by recno"));
  // With SoAtual the loop starts on the grid's current row and leaves after one pass, so the grid
  // does not move. The IsEmpty test keeps an empty grid from being read as one blank recipe.
  while (!Grade.Eof() && !Grade.IsEmpty()) {
    const QString produto = textoCampoListagem(Grade, "CodigoProduto");
    const QString empresa = textoCampoListagem(Grade, "Empresa");
    // The query is reused for each recipe, and it must be closed and reopened for the new product
    // and company to take effect.
    q.Close();
    q.ParamByName(QStringLiteral("c"))->SetAsString(produto);
    q.ParamByName(QStringLiteral("e"))->SetAsString(empresa);
    q.Open();
    const QString descricao = campoEstoqueListagem(S.Rede, empresa, produto, QStringLiteral("descricao"));
    for (q.First(); !q.Eof(); q.Next()) {
      if (textoCampoListagem(q, "codigo").trimmed().isEmpty()) continue;
      LinhaRascunho x;
      x.Cs[0] = textoCampoListagem(q, "empresa");
      x.Cs[1] = textoCampoListagem(q, "codigoproduto");
      x.Vs[0] = descricao;
      x.Cs[2] = textoCampoListagem(q, "codigo");
      x.Cs[3] = textoCampoListagem(q, "EmpresaBaixa");
      // The item comes out of the stock of its own company, the recipe's when it names none.
      const QString baixa = PrimeiroPreenchido(x.Cs[3], x.Cs[0]);
      x.Vs[1] = campoEstoqueListagem(S.Rede, baixa, x.Cs[2], QStringLiteral("descricao"));
      x.Vd[0] = numeroCampoListagem(q, "Qtde");
      // The line's cost: its own, which is already that of its quantity (the cost
      // updates store quantity times the item's cost, and the kit's cost sums
      // them), else its quantity at the item's cost in the register.
      x.Vd[1] = numeroCampoListagem(q, "PrecoCusto");
      // A stored cost of zero or less counts as not given. With quantity 3, no stored cost and a
      // register cost of 2.50, the line gets 7.50. A stored 7.50 is taken as it stands, because
      // multiplying it by the quantity would count the quantity twice.
      if (x.Vd[1] <= 0)
        x.Vd[1] = x.Vd[0] *
                  DecimalDoTexto(campoEstoqueListagem(S.Rede, baixa, x.Cs[2], QStringLiteral("precocusto"))).value_or(0);
      x.Vd[2] = numeroCampoListagem(q, "PerdaPercentual");
      r << x;
    }
    if (SoAtual) break;
    Grade.Next();
  }
  gravaRascunho(S, r);
  if (!recno.isEmpty()) Grade.Locate(QStringLiteral("recno"), recno);
}

// Leaves Itens past its last row, unlike PreencheRascunhoKit, which goes back to the first; a
// caller that still needs a position must restore it.
void PreencheRascunhoTabelaPreco(const SessaoPrograma& S, TDataSet& Itens) {
  QList<LinhaRascunho> r;
  for (Itens.First(); !Itens.Eof(); Itens.Next()) {
    LinhaRascunho x;
    x.Cs[0] = textoCampoListagem(Itens, "tabelacodigo");
    x.Cs[1] = textoCampoListagem(Itens, "descricao");
    x.Cs[2] = textoCampoListagem(Itens, "codigo");
    // The product's name from the register (the item rows carry none of their own).
    const QString produto = textoCampoListagem(Itens, "descricaoestoque");
    // Without a register description the row's own is used, so the same text then appears in both
    // description columns.
    x.Cs[3] = produto.isEmpty() ? x.Cs[1] : produto;
    x.Vd[0] = numeroCampoListagem(Itens, "preco");
    r << x;
  }
  gravaRascunho(S, r);
}

// The cost is summed over the whole scratch table, while the product comes from the current row of
// Rascunho. The table must therefore hold a single recipe, and Rascunho must be open on one of its
// rows. Line costs of 7.50 and 2.50 with a sale price of 15 give a cost of 10 and a profit of 5. A
// product not found counts as price 0, and the profit is then the cost with a minus sign.
QString RodapeReceitaUnica(const SessaoPrograma& S, const TDataSet& Rascunho) {
  TZQuery q(conexaoRascunho(S));
  // Each line's cost is already that of its quantity.
  q.SQL.SetText(QStringLiteral("select coalesce(sum(Vardouble2),0) from ") + NomeRascunho(S));
  q.Open();
  const double custo = q.Fields(0)->AsFloat();
  const double venda = DecimalDoTexto(campoEstoqueListagem(S.Rede, textoCampoListagem(Rascunho, "custosecundario1"),
                                                           textoCampoListagem(Rascunho, "custosecundario2"),
                                                           QStringLiteral("PrecoVenda")))
                           .value_or(0);
  return QStringLiteral("   Custo Total =") + numeroListagem(custo, 2, 10) +
         QStringLiteral("                Venda R$ ") + numeroListagem(venda, 2, 10) +
         QStringLiteral("                Lucro R$ ") + numeroListagem(venda - custo, 2, 10);
}

// Any row of a single recipe will do, since company, product code and product description repeat
// on all of them.
QString TerciarioReceitaUnica(const TDataSet& Rascunho) {
  return QStringLiteral("Empresa: ") + textoCampoListagem(Rascunho, "custosecundario1") + QStringLiteral("  Produto:") +
         textoCampoListagem(Rascunho, "custosecundario2") + QLatin1Char(' ') + textoCampoListagem(Rascunho, "varstring1");
}

namespace {
// The static inside the function is built on first use, so a printer can be installed even from
// another file's static initialisation, whatever the order. Until then it holds an empty function.
ImpressoraListagem& impressoraListagem() {
  static ImpressoraListagem i;
  return i;
}
}  // namespace

// There is one printer for the whole program: a second call replaces the first, and passing an
// empty function uninstalls it.
void DefineImpressoraListagem(ImpressoraListagem Impressora) { impressoraListagem() = std::move(Impressora); }

bool ImprimeListagem(const PedidoListagem& Pedido) {
  if (!impressoraListagem()) return false;
  // True means the request was handed over, not that anything was printed. The printer receives a
  // reference valid for the call alone, so a preview that stays open afterwards must keep its own
  // copy of the request, which also holds on to the scratch rows in Proprios.
  impressoraListagem()(Pedido);
  return true;
}

}  // namespace tablist
