/*
 * Turns an entry of the print list into the data a report needs to draw it. A chosen title goes
 * through TipoImpressaoCliente to a kind, and the kind selects a column layout, the table of label
 * positions or the statements of the individual record. A title that is not built in leads instead
 * to a template file name kept in impressaotipo. Two functions query the database through the
 * connection they are given; the others work from constants and their arguments.
 */
#include "customers/CadClienteImpressaoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"

namespace {

// The position of a title here is the numeric value of its kind in ImpressaoCliente: index 0 is
// Analitica, index 6 is FichaIndividual. A title inserted or moved here without the same change in
// the enum would print another listing. Titles are compared whole, so the space that ends the last
// one is part of it.
const char* const entradasImpressaoCliente[] = {
    "Listagem Analítica de Clientes",
    "Listagem de Aniversariantes",
    "Listagem Sintética com Tipo de Cliente",
    "Listagem Sintética com Plano Saúde",
    "Listagem Sintética de Clientes",
    "Nome + Cidade + Vendedor + Limite de Crédito",
    "Ficha individual com dependente e financeiro ",
};

}  // namespace

QStringList EntradasImpressaoCliente() {
  QStringList r;
  for (const char* e : entradasImpressaoCliente) r << QString::fromUtf8(e);
  return r;
}

// The position of the title is cast straight to the enum: "Listagem de Aniversariantes" is found
// at 1, which is Aniversariantes. A title not found gives -1 and so Usuario, whose value 7 lies
// just past the seven built-in entries.
ImpressaoCliente TipoImpressaoCliente(const QString& Entrada) {
  const QStringList e = EntradasImpressaoCliente();
  const qsizetype i = e.indexOf(Entrada);
  return i < 0 ? ImpressaoCliente::Usuario : static_cast<ImpressaoCliente>(i);
}

// A statement that cannot be opened gives an empty list, the same answer as a shop with no active
// form, so the print list then holds just the built-in entries.
QStringList FormulariosImpressaoCliente(TZConnection* Conexao) {
  TZQuery z(Conexao);
  QStringList r;
  if (!AbreConsultaParametros(&z, Conexao,
                              QStringLiteral("select tituloformulario from impressaotipo where modulo=:m and ativo='S' "
                                             "order by tituloformulario"),
                              {{QStringLiteral("m"), QStringLiteral("Cadastro Cliente")}}))
    return r;
  for (z.First(); !z.Eof(); z.Next()) r << z.Fields(0)->AsString();
  return r;
}

// Looks the title up under the same module and active mark as FormulariosImpressaoCliente, so a
// title from that list finds its row. Should two active forms share a title, one of them is taken,
// with no order stated. A failed statement also gives the empty name.
QString ArquivoFormularioCliente(const QString& Titulo, TZConnection* Conexao) {
  TZQuery z(Conexao);
  if (!AbreConsultaParametros(&z, Conexao,
                              QStringLiteral("select nomeformulario from impressaotipo where tituloformulario=:t "
                                             "and modulo=:m and ativo='S' limit 1"),
                              {{QStringLiteral("t"), Titulo}, {QStringLiteral("m"), QStringLiteral("Cadastro Cliente")}}) ||
      z.IsEmpty())
    return QString();
  return z.Fields(0)->AsString().trimmed();
}

// With the description "(Cidade=Recife)" and 12 rows the title reads "(Cidade=Recife), Total de
// Clientes 12". An empty description leaves the comma in front.
QString TerceiroTituloClientes(const QString& DescricaoFiltro, int Linhas) {
  return DescricaoFiltro + QStringLiteral(", Total de Clientes ") + QString::number(Linhas);
}

QString CodigoFantasiaCliente(const QString& Codigo, const QString& Fantasia) {
  if (Codigo.trimmed().isEmpty()) return Fantasia;
  // Going through a number is what drops the zeros: "0000000123" and "Ana" give "123 - Ana". A
  // code that yields no number is printed as 0.
  return QString::number(InteiroDoTexto(Codigo.trimmed()).value_or(0)) + QStringLiteral(" - ") + Fantasia;
}

// The tops 2, 18, 34, 49, 65 and 81 are the six printed lines of one customer, and entries with
// the same top share a line. The blank field of the first entry has no column behind it: its value
// comes from CodigoFantasiaCliente.
QList<CampoAnaliticoCliente> CamposAnaliticoCliente() {
  const struct {
    const char *Rotulo, *Campo;
    double Esquerda, Topo, Largura;
  } c[] = {{"Cod/Fant:", "", 54, 2, 305},           {"Contato:", "Apelido", 408, 2, 101},
           {"R.Social:", "Nome", 567, 2, 200},      {"Identidade:", "Identidade", 60, 18, 111},
           {"CPF:", "Cpf", 208, 18, 143},           {"CNPJ:", "Cgc", 395, 18, 117},
           {"Insc.Est:", "InscricaoEstadual", 560, 18, 161}, {"Tipo:", "TipoCli", 652, 18, 81},
           {"Endereço:", "Endereco", 57, 34, 309},  {"Bairro:", "Bairro", 399, 34, 221},
           {"CEP:", "CEP", 656, 34, 79},            {"Cidade:", "Cidade", 42, 49, 127},
           {"Estado:", "Estado", 214, 49, 147},     {"Fone Com:", "FoneComercial", 436, 49, 101},
           {"Nascimento:", "Nascimento", 652, 49, 60}, {"Email:", "Email", 34, 65, 141},
           {"Fax:", "Fax", 212, 65, 131},           {"Fone Res:", "FoneResidencial", 440, 65, 138},
           {"Cli Desde:", "ClienteDesde", 656, 65, 100}, {"Histórico:", "Historico", 52, 81, 311},
           {"Vendedor:", "Vendedor", 413, 81, 167}, {"Limite:", "LimiteCredito", 664, 81, 55}};
  QList<CampoAnaliticoCliente> r;
  // The labels hold accented letters and are read as UTF-8; the field names are plain ASCII.
  for (const auto& x : c)
    r.append({QString::fromUtf8(x.Rotulo), QString::fromLatin1(x.Campo), x.Esquerda, x.Topo, x.Largura});
  return r;
}

// The widths of a kind add up to between 700 and 718, so a column added or widened takes its room
// from the others if the total is to stay there. Just the limit listing prints the company name
// and so uses RotuloRazaoSocial.
LayoutListagemCliente LayoutColunasCliente(ImpressaoCliente Tipo, const QString& RotuloRazaoSocial) {
  using A = AlinhamentoColunaCliente;
  // AutoAjuste is set on one column in four of the kinds and on none in the limit listing.
  // Sintetica sets it on the commercial phone, the others on the trade name.
  switch (Tipo) {
    case ImpressaoCliente::LimiteCredito:
      return {QStringLiteral("Cadastro de Clientes Sintético com Limite de Crédito"),
              {{QStringLiteral("Nome Fantasia"), 210, QStringLiteral("Fantasia")},
               {RotuloRazaoSocial, 200, QStringLiteral("Nome")},
               {QStringLiteral("Cidade"), 100, QStringLiteral("Cidade")},
               {QStringLiteral("Vendedor"), 100, QStringLiteral("Vendedor")},
               {QStringLiteral("Limite de Crédito"), 90, QStringLiteral("LimiteCredito"), A::Direita}}};
    case ImpressaoCliente::Aniversariantes:
      return {QStringLiteral("Cadastro de Clientes com Data de Nascimento"),
              {{QStringLiteral("Nome Fantasia"), 250, QStringLiteral("Fantasia"), A::Esquerda, true},
               {QStringLiteral("Cidade"), 110, QStringLiteral("Cidade")},
               {QStringLiteral("UF"), 22, QStringLiteral("UF")},
               {QStringLiteral("Nascimento"), 60, QStringLiteral("Nascimento"), A::Centro},
               {QStringLiteral("Telefone"), 70, QStringLiteral("FoneResidencial")},
               {QStringLiteral("Email"), 200, QStringLiteral("email")}}};
    case ImpressaoCliente::PlanoSaude:
      return {QStringLiteral("Cadastro de Clientes Sintético com Plano Saúde"),
              {{QStringLiteral("Nome Fantasia"), 180, QStringLiteral("Fantasia"), A::Esquerda, true},
               {QStringLiteral("Cidade"), 98, QStringLiteral("Cidade")},
               {QStringLiteral("UF"), 22, QStringLiteral("UF")},
               {QStringLiteral("Contato"), 86, QStringLiteral("Apelido")},
               {QStringLiteral("Fone Comercial"), 94, QStringLiteral("FoneComercial")},
               {QStringLiteral("Fone Res"), 86, QStringLiteral("FoneResidencial")},
               {QStringLiteral("Plano Saúde"), 152, QStringLiteral("PlanoSaude")}}};
    case ImpressaoCliente::TipoCliente:
      return {QStringLiteral("Cadastro de Tipo de Clientes Sintético"),
              {{QStringLiteral("Nome Fantasia"), 160, QStringLiteral("fantasia"), A::Esquerda, true},
               {QStringLiteral("Cidade"), 90, QStringLiteral("cidade")},
               {QStringLiteral("UF"), 18, QStringLiteral("UF")},
               {QStringLiteral("CPF"), 78, QStringLiteral("CPF")},
               {QStringLiteral("CGC"), 94, QStringLiteral("CGC")},
               {QStringLiteral("Insc Estadual"), 72, QStringLiteral("InscricaoEstadual")},
               {QStringLiteral("Contato"), 60, QStringLiteral("Apelido")},
               {QStringLiteral("Fone Comercial"), 70, QStringLiteral("FoneComercial")},
               {QStringLiteral("Tipo"), 60, QStringLiteral("TipoCli")}}};
    case ImpressaoCliente::Sintetica:
      return {QStringLiteral("Cadastro de Clientes Sintético"),
              {{QStringLiteral("Nome Fantasia"), 160, QStringLiteral("Fantasia")},
               {QStringLiteral("Cidade"), 88, QStringLiteral("Cidade")},
               {QStringLiteral("UF"), 22, QStringLiteral("UF")},
               {QStringLiteral("Contato"), 86, QStringLiteral("Apelido")},
               {QStringLiteral("Fone Comercial"), 80, QStringLiteral("FoneComercial"), A::Esquerda, true},
               {QStringLiteral("Fone Res"), 80, QStringLiteral("FoneResidencial")},
               {QStringLiteral("Email"), 190, QStringLiteral("email")}}};
    // Analitica, FichaIndividual and Usuario are not column listings: they get an empty title and
    // no columns.
    default:
      return {};
  }
}

// Nothing in a result names its dataset, so the position in the list tells them apart and the
// order must stay. The contacts are read by trade name alone, and the company by its descricao;
// each statement carries just the parameters it mentions.
QList<ConsultaFichaCliente> ConsultasFichaCliente(const QString& Fantasia, const QString& Empresa) {
  const ParametroSql f{QStringLiteral("f"), Fantasia}, e{QStringLiteral("e"), Empresa};
  return {{QStringLiteral("select * from cliente where fantasia=:f and empresa=:e"), {f, e}},
          {QStringLiteral("select * from recpag where cliente=:f and empresa=:e order by datavencimento"), {f, e}},
          {QStringLiteral("select * from contat where fantasia=:f"), {f}},
          {QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"), {e}}};
}
