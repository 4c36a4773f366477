/*
 * Builds the SQL text of the lookup dialog and of the drop-down list, and computes the dialog's
 * sizes and titles; it runs no query itself. In both structures one method gives the select list
 * to the other queries, so opening, reloading and searching return the same columns in the same
 * order. Typed text is escaped before it enters a literal, but tables, columns and filters are
 * pasted in as given and must be valid SQL. A filter brings its own "where", because the searches
 * add their condition to it with "and".
 */
#include "common/F3SqlRegras.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/core/LegendaCampos.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

// Wildcards in the typed text are escaped first, so they match literally; the closing "%" is added
// afterwards and stays a wildcard. "5%" becomes "5\%%" before EscapaSql prepares it for the
// literal.
QString InicioLikeSql(const QString& Texto) {
  QString padrao;
  padrao.reserve(Texto.size() + 4);
  for (const QChar c : Texto) {
    if (c == u'\\' || c == u'%' || c == u'_') padrao += u'\\';
    padrao += c;
  }
  return EscapaSql(padrao + u'%');
}

// ---- The lookup dialog

BancoF3 BancoDaAjudaF3(const QString& Banco) {
  const QString b = Banco.toLower();
  if (b == u"tmp") return BancoF3::Tmp;
  if (b == u"local" || b == u"kelvorlocal") return BancoF3::Local;
  // Any other name, an empty one included, means Rede.
  return BancoF3::Rede;
}

// Gives the return column only when the query does not already select it, and an empty text
// otherwise. An expression in Retorno also gives an empty text.
QString ConsultaAjudaF3::RetornoOculto() const {
  const QString r = MaiusculoSemAspas(Retorno).trimmed();
  // Only a plain column name of the table is added.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!nome.match(Retorno.trimmed()).hasMatch()) return {};
  for (const QString& c : Colunas)
    if (MaiusculoSemAspas(c).trimmed() == r) return {};
  // Compares what follows the first dot. Without a dot indexOf gives -1, so the whole name is
  // compared.
  if (!Oculta.isEmpty() && MaiusculoSemAspas(Oculta.mid(Oculta.indexOf(u'.') + 1)).trimmed() == r) return {};
  return Retorno.trimmed();
}

// The hidden columns come last, so the visible ones keep the first places. With "codigo" and
// "nome" as columns, table "cidade" and return column "id", the list is "codigo,nome,cidade.id".
QString ConsultaAjudaF3::ListaSelect() const {
  QString s = Colunas[0];
  for (int i = 1; i < 4; ++i)
    if (!Colunas[i].isEmpty()) s += u',' + Colunas[i];
  if (!Oculta.isEmpty()) s += u',' + Oculta;
  if (const QString r = RetornoOculto(); !r.isEmpty()) s += u',' + Tabela + u'.' + r;
  return s;
}

namespace {
QString cabeca(const ConsultaAjudaF3& c) {
  return QStringLiteral("select ") + c.ListaSelect() + QStringLiteral(" from ") + c.Tabela + u' ' + c.Filtro;
}
}  // namespace

QString ConsultaAjudaF3::Principal() const {
  // A filter with its own order must not get a second one, which would break the statement. The
  // test is case-sensitive, so the filter has to write "order" in lower case.
  if (Filtro.contains(QLatin1String("order"))) return cabeca(*this) + QStringLiteral(" limit 0,50");
  return cabeca(*this) + QStringLiteral(" order by ") + Colunas[0] + QStringLiteral(" limit 0,50");
}

// Unlike Principal, sets no row limit. Any n other than 2 or 3 is handled as the fourth column.
QString ConsultaAjudaF3::DaColuna(int n) const {
  const QString h = cabeca(*this);
  if (n == 2) return Filtro.contains(QLatin1String("order")) ? h : h + QStringLiteral(" order by ") + Colunas[1];
  if (n == 3) {
    if (Filtro.contains(QLatin1String("order"))) return h;
    return h + QStringLiteral(" order by ") + (Colunas[3].isEmpty() ? Colunas[2] : Colunas[1]);
  }
  if (Filtro.contains(QLatin1String("order")) || Filtro.contains(QLatin1String("group by"))) return h;
  return h + QStringLiteral(" order by ") + Colunas[3];
}

// Here n counts from 1 to 4. The order is always added, so the filter must come without one.
QString ConsultaAjudaF3::Recarga(int n) const {
  const QString coluna = Colunas[n - 1];
  QString s = QStringLiteral("select ") + ListaSelect() + QStringLiteral(" from ") + Tabela;
  if (!Filtro.isEmpty()) s += u' ' + Filtro;
  return s + QStringLiteral(" Order by ") + coluna + QStringLiteral(" limit 0,50");
}

namespace {
// A tax situation's code is the goods' origin digit before the CST or the CSOSN
// ("0102"); a CSOSN is read and typed without it ("102"), and the sale takes it
// so. Typed so in a lookup of the situations, it also finds the code of origin 0.
bool buscaCodigoTributario(const QString& Tabela, const QString& Coluna, const QString& Texto) {
  // Only exactly three digits qualify; "10" or "0102" is searched just as typed.
  return Tabela == u"tributo" && Coluna.compare(u"codigo", Qt::CaseInsensitive) == 0 && Texto.size() == 3 &&
         std::all_of(Texto.begin(), Texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

QString ConsultaAjudaF3::Busca(int n, const QString& Texto) const {
  const QString coluna = Colunas[n - 1];
  const QString digitado = coluna + QStringLiteral(" like '") + InicioLikeSql(Texto) + u'\'';
  QString condicao = digitado, ordem = coluna;
  if (buscaCodigoTributario(Tabela, coluna, Texto)) {
    // The brackets keep both alternatives under the filter, since "and" binds tighter than "or".
    // Typing "102" looks for codes starting with "102" or "0102".
    condicao = u'(' + digitado + QStringLiteral(" or ") + coluna + QStringLiteral(" like '") +
               InicioLikeSql(u'0' + Texto) + QStringLiteral("')");
    // The codes that begin with the digits as typed come first, as they came
    // before: Enter still takes "300" (origin 3, CST 00) where it exists, and
    // "0300" is the row below it.
    ordem = digitado + QStringLiteral(" desc,") + coluna;
  }
  QString s = QStringLiteral("select ") + ListaSelect() + QStringLiteral(" from ") + Tabela;
  // The condition goes at the very end of the filter, so a filter that closes with an order or a
  // grouping does not fit here.
  if (!Filtro.isEmpty()) s += u' ' + Filtro + QStringLiteral(" and ") + condicao;
  else s += QStringLiteral(" where ") + condicao;
  return s + QStringLiteral(" Order by ") + ordem + QStringLiteral(" limit 0,50");
}

QString ConsultaAjudaF3::DoRetorno(const QString& Valor) const {
  // The filter's own order and grouping are left out: one row is looked for.
  QString filtro = Filtro;
  // Cutting the order first and the grouping next leaves only the conditions, to which the test
  // for the value can be joined.
  for (const char* corte : {" order by", " group by"}) {
    const qsizetype i = filtro.indexOf(QLatin1String(corte), 0, Qt::CaseInsensitive);
    if (i >= 0) filtro.truncate(i);
  }
  // Compared as typed: a name is no number 0 of an id column (the index still
  // narrows the rows by the first test).
  const QString valor = u'\'' + EscapaSql(Valor.trimmed()) + u'\'';
  const QString coluna = Tabela + u'.' + Retorno.trimmed();
  const QString condicao = u'(' + coluna + u'=' + valor + QStringLiteral(" and cast(") + coluna +
                           QStringLiteral(" as char)=") + valor + u')';
  QString s = QStringLiteral("select ") + ListaSelect() + QStringLiteral(" from ") + Tabela;
  if (!filtro.trimmed().isEmpty()) s += u' ' + filtro + QStringLiteral(" and ") + condicao;
  else s += QStringLiteral(" where ") + condicao;
  return s + QStringLiteral(" limit 0,1");
}

// Works out what the field will hold once the key is accepted. In "abc" with "b" selected, "X"
// gives "aXc". Without a valid selection the key goes in at the cursor, which is first brought
// within the text: cursor 9 gives "abcX".
QString TextoAposTecla(const QString& Texto, int Cursor, int InicioSelecao, int TamanhoSelecao, QChar Tecla) {
  if (InicioSelecao >= 0 && TamanhoSelecao > 0 && InicioSelecao + TamanhoSelecao <= Texto.size())
    return Texto.left(InicioSelecao) + Tecla + Texto.mid(InicioSelecao + TamanhoSelecao);
  const int c = std::clamp(Cursor, 0, int(Texto.size()));
  return Texto.left(c) + Tecla + Texto.mid(c);
}

// A base of 400 gives a grid of 450, a panel of 496, a left edge of 23 and buttons of 450 / 4 - 1
// = 111, so four of them fit under the grid's width.
LayoutAjudaF3 CalculaLayoutAjudaF3(int LarguraBase) {
  LayoutAjudaF3 l;
  l.LarguraGrade = LarguraBase + 50;
  l.LarguraPainel = LarguraBase + 96;
  l.EsquerdaGrade = (l.LarguraPainel - l.LarguraGrade) / 2;
  l.LarguraBotao = l.LarguraGrade / 4 - 1;
  return l;
}

// Multiplies before dividing, because 33 / 100 would already be 0 in whole numbers; 33 percent of
// 350 gives 115.
int LarguraColunaF3(int Percentual, int LarguraBase) { return Percentual * LarguraBase / 100; }

int LarguraJanelaAjudaF3(int LarguraBase, const QList<int>& PercentuaisMostrados) {
  constexpr int minima = 250;
  int colunas = 0;
  // Rounds each column down by the same function as a single width, so the sum is exact. Columns
  // of 50 and 60 percent on a base of 300 need 150 + 180 = 330, which becomes the window's width.
  for (int p : PercentuaisMostrados) colunas += LarguraColunaF3(p, LarguraBase);
  return qMax(minima, qMax(LarguraBase, colunas));
}

QString TextoAjudaF3Vazia() {
  return QStringLiteral(
      "Não existem Itens neste arquivo para selecionar, é necessário que primeiro você cadastre os dados nele.");
}

QString TextoCampoSomenteLeitura(const QString& Apelido, const QString& Rotulo) {
  return Apelido + QStringLiteral(" o campo [") + Rotulo +
         QStringLiteral("] está definido pra não permitir alteração, sua solicitação não será efetivada.");
}

// ---- The drop-down list

BancoCombo BancoDoCombo(const QString& Banco) {
  const QString b = Banco.toLower();
  if (b == u"tmp") return BancoCombo::Tmp;
  // Found anywhere in the name, and tested before "local", so a name holding both words means
  // Rede. Unlike the lookup dialog, an unknown name gives Nenhum.
  if (b.contains(QLatin1String("rede"))) return BancoCombo::Rede;
  if (b.contains(QLatin1String("local"))) return BancoCombo::Local;
  return BancoCombo::Nenhum;
}

QString ConsultaCombo::Select() const {
  QString s = QStringLiteral("select ") + (Distinto ? QStringLiteral(" distinct ") : QString()) + Coluna;
  if (!ColunaValor.isEmpty()) s += u',' + ColunaValor;
  return s;
}

QString ConsultaCombo::Abertura() const {
  // A filter with "union" is a complete statement, so table and columns are left out and only the
  // limit is added.
  if (Filtro.contains(QLatin1String("union"))) return Filtro + QStringLiteral(" limit 0,100");
  if (!Filtro.isEmpty() && Filtro.contains(QLatin1String("order")))
    return Select() + QStringLiteral(" from ") + Tabela + u' ' + Filtro + QStringLiteral(" limit 0,100");
  return Select() + QStringLiteral(" from ") + Tabela + u' ' + Filtro + QStringLiteral(" order by ") + Coluna +
         QStringLiteral(" limit 0,100");
}

QString ConsultaCombo::Recarga() const {
  QString s = Select() + QStringLiteral(" from ") + Tabela;
  if (!Filtro.isEmpty()) s += u' ' + Filtro;
  return s + QStringLiteral(" Order by ") + Coluna + QStringLiteral(" limit 0,50");
}

QString ConsultaCombo::Busca(const QString& Texto) const {
  const QString valor = InicioLikeSql(Texto);
  if (Filtro.contains(QLatin1String("union"))) {
    // The caller's statement marks the place of the search text with "%" inside
    // its own literals; both marks take the text (matched literally) and the "%".
    QString s = Filtro;
    int desde = 0;
    for (int i = 0; i < 2; ++i) {
      const int p = s.indexOf(u'%', desde);
      if (p < 0) break;
      s.replace(p, 1, valor);
      // Continues after the inserted text, whose own "%" would otherwise be taken for the second
      // mark. With "ab", two literals '%' both become 'ab%'. A statement with a single mark ends
      // the loop early.
      desde = p + int(valor.size());
    }
    return s;
  }
  const QString condicao = Coluna + QStringLiteral(" like '") + valor + u'\'';
  QString s = Select() + QStringLiteral(" from ") + Tabela;
  if (!Filtro.isEmpty()) s += u' ' + Filtro + QStringLiteral(" and ") + condicao;
  else s += QStringLiteral(" where ") + condicao;
  return s + QStringLiteral(" Order by ") + Coluna + QStringLiteral(" limit 0,50");
}

QString TituloListaF3(const QString& Tabela, const QString& Coluna) {
  static const std::pair<const char*, const char*> nomes[] = {
      {"cidade", "Cidades"},           {"estado", "Estados"},
      {"uf", "Estados"},               {"bairro", "Bairros"},
      {"atividad", "Atividades"},      {"icatividade", "Atividades"},
      {"formapag", "Formas de Pagamento"}, {"vendedor", "Vendedores"},
      {"empresa", "Empresas"},         {"tempempresav", "Empresas"},
      {"cliente", "Clientes"},         {"fornec", "Fornecedores"},
      {"estoque", "Produtos e Serviços"}, {"unidade", "Unidades"},
      {"natureza", "Naturezas da Operação"}, {"pais", "Países"},
      {"conta", "Contas Correntes"},   {"setor", "Setores"},
      {"grupo", "Grupos"},             {"subgrupo", "Subgrupos"},
      {"ncm", "NCM"},                  {"tributo", "Situações Tributárias"},
      {"ccustop", "Centros de Resultado"}, {"ccustos", "Plano de Contas"},
      {"prisec", "Plano de Contas"},
      {"profissao", "Profissões"},     {"banco", "Bancos"}};
  QString t = Tabela.trimmed().toLower();
  // The workstation's copy of a table: "tempempresav" + its number.
  if (t.startsWith(QLatin1String("tempempresav"))) t = QStringLiteral("tempempresav");
  // After the prefix rule, names must match exactly: "tempempresav12" was cut to its common part
  // and gives "Empresas".
  for (const auto& [tabela, nome] : nomes)
    if (t == QLatin1String(tabela)) return QString::fromUtf8(nome);
  // A table not in the list gets a caption made from its own name, or from the column when no
  // table is given.
  return LegendaLegivelCampo(t.isEmpty() ? Coluna.trimmed() : t);
}
