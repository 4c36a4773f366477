// The reference rows a new shop works from, and the fills that add the missing ones.
#include "db/DadosReferencia.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "db/GenericoDb_Apoio.h"

// The resources of a static library are registered by hand before the first read.
static void registraReferencia() { Q_INIT_RESOURCE(referencia); }

namespace kvschema {

namespace {

// Builds the text by which SemeiaFaltantes compares a row of the table with a reference row: the
// first Chaves fields, trimmed and in upper case. Both sides must go through it, or a stored " un
// " would not match "UN" and would be inserted again. A field the row lacks counts as empty.
QString chaveReferencia(const QStringList& Valores, int Chaves) {
  QStringList partes;
  for (int i = 0; i < Chaves; ++i) partes << Valores.value(i).trimmed().toUpper();
  // The unit separator keeps multi-field keys apart: "1","23" and "12","3" would both read "123"
  // if joined with nothing between them.
  return partes.join(u'\x1f');
}

// The lines of a carried CSV file (semicolon-separated, UTF-8, one header line).
QList<QStringList> linhasCsvReferencia(const QString& Recurso) {
  // Has to come before the file is opened, since the ":/" path is found only once the resource is
  // registered.
  registraReferencia();
  QFile f(Recurso);
  QList<QStringList> linhas;
  // A resource that cannot be opened looks the same to the callers as one with no rows; nothing is
  // reported here.
  if (!f.open(QIODevice::ReadOnly)) return linhas;
  const QStringList texto = QString::fromUtf8(f.readAll()).split(u'\n');
  // Starts at 1 to pass over the header. An empty file splits into one empty line, so the loop
  // does not run.
  for (int i = 1; i < texto.size(); ++i) {
    // Trimming also removes the "\r" of files saved with Windows line ends, which would otherwise
    // stay on the last field. The empty piece after a final line break is dropped by the next
    // test.
    const QString l = texto[i].trimmed();
    // A plain split with no quoting: a field cannot itself contain a semicolon. Spaces around the
    // inner fields stay, so the reader of the rows trims them.
    if (!l.isEmpty()) linhas << l.split(u';');
  }
  return linhas;
}

}  // namespace

// Reads the keys the table already holds, then sends the rows whose key is missing in one insert;
// a row that is present is never updated, whatever its other columns say. The first Chaves columns
// of Colunas are the key, and each row of Linhas follows the order of Colunas. Returns how many
// rows were inserted, and 0 when there was nothing to add, the table could not be read or the
// insert failed.
int SemeiaFaltantes(TZConnection* Conexao, const QString& Tabela, const QString& Colunas,
                    const QList<QStringList>& Linhas, int Chaves, const QString& Onde, const QString& ChaveSql) {
  // The table name goes into the statements unquoted, so it has to be a plain name. Colunas, Onde
  // and ChaveSql are placed in them as given and must already be valid SQL text.
  if (Linhas.isEmpty() || !NomeSimples(Tabela)) return 0;
  const QStringList nomes = Colunas.split(u',');
  QString erro;
  // ChaveSql, when given, is selected instead of the key columns, and must yield as many columns
  // as Chaves. For natureza this turns "select Codigo from natureza" into "select
  // replace(Codigo,'.','') from natureza". Onde limits which rows count as present but is not
  // applied to the insert: the new rows must satisfy it through their own values or the column
  // defaults, or the next call would not see them and would add them again.
  const QList<QStringList> existentes =
      LeSql(Conexao,
            QStringLiteral("select %1 from %2%3")
                .arg(ChaveSql.isEmpty() ? nomes.mid(0, Chaves).join(u',') : ChaveSql, Tabela, Onde.isEmpty() ? QString() : QStringLiteral(" where ") + Onde),
            &erro);
  if (!erro.isEmpty()) return 0;  // the table is not there (yet)
  QSet<QString> tem;
  for (const QStringList& l : existentes) tem << chaveReferencia(l, Chaves);
  QList<QStringList> faltam;
  for (const QStringList& l : Linhas) {
    const QString chave = chaveReferencia(l, Chaves);
    if (tem.contains(chave)) continue;
    // Remembering the key at once also drops repeats within Linhas: of two reference rows with the
    // same key, the first is inserted and the second skipped.
    tem << chave;
    faltam << l;
  }
  // Without this, the statement would end at "VALUES" with no row after it, which the server
  // refuses.
  if (faltam.isEmpty()) return 0;
  QStringList valores;
  valores.reserve(faltam.size());
  // Every field of the row becomes a value, with no check against Colunas. One row with a field
  // too many or too few makes the server refuse the whole statement, not just that row.
  for (const QStringList& linha : faltam) {
    QStringList v;
    for (const QString& t : linha) v << Aspas(t);
    valores << u'(' + v.join(u',') + u')';
  }
  const bool ok =
      Sql(QStringLiteral("insert into %1 (%2) VALUES %3").arg(Tabela, Colunas, valores.join(u',')), Conexao);
  return ok ? int(faltam.size()) : 0;
}

// Seeds a table only while it holds no row at all, or none that meets Onde. Unlike a direct call
// to SemeiaFaltantes, it does not bring back single rows deleted later; only a table emptied
// completely is filled again.
int SemeiaTabelaVazia(TZConnection* Conexao, const QString& Tabela, const QString& Colunas,
                      const QList<QStringList>& Linhas, const QString& Onde) {
  if (!NomeSimples(Tabela)) return 0;
  QString erro;
  // Asks only whether some row exists, so at most one is fetched however large the table is.
  const QList<QStringList> algum =
      LeSql(Conexao,
            QStringLiteral("select 1 from %1%2 limit 1")
                .arg(Tabela, Onde.isEmpty() ? QString() : QStringLiteral(" where ") + Onde),
            &erro);
  // A table that cannot be read, or that holds rows (the shop's), is left alone.
  if (!erro.isEmpty() || !algum.isEmpty()) return 0;
  // The table was just found empty, so here the key check mainly drops repeats within Linhas. The
  // key is the first column alone, so each row must be distinct in its first field.
  return SemeiaFaltantes(Conexao, Tabela, Colunas, Linhas, 1, Onde);
}

// Reads both CSV files on the first call and keeps the result for the life of the program, so the
// reference stays valid and later calls cost nothing. A list that came out empty is kept as well
// and is not read again. Each row is code, name and state abbreviation, all trimmed.
const QList<QStringList>& MunicipiosIbge() {
  static const QList<QStringList> municipios = [] {
    QHash<QString, QString> codigoDoEstado;
    // The states file gives the code first and the abbreviation second; the map goes the other
    // way, from "SP" to "35", because the municipalities name their state by abbreviation.
    for (const QStringList& e : linhasCsvReferencia(QStringLiteral(":/kelvor/ibge/estados.csv")))
      if (e.size() >= 2) codigoDoEstado.insert(e[1].trimmed(), e[0].trimmed());
    QList<QStringList> lista;
    for (const QStringList& m : linhasCsvReferencia(QStringLiteral(":/kelvor/ibge/municipios.csv"))) {
      if (m.size() < 3) continue;
      const QString codigo = m[0].trimmed(), nome = m[1].trimmed(), uf = m[2].trimmed();
      const QString estado = codigoDoEstado.value(uf);
      // Keeps a municipality only when its code agrees with its state: "3550308" with "SP" passes
      // because it starts with "35", while the same code with "RJ" ("33") is dropped without a
      // message. The test for an empty state code is needed, since every text starts with the
      // empty one and an unknown abbreviation would otherwise pass.
      if (codigo.size() != 7 || nome.isEmpty() || estado.isEmpty() || !codigo.startsWith(estado)) continue;
      lista << QStringList{codigo, nome, uf};
    }
    return lista;
  }();
  return municipios;
}

// Each row is abbreviation, "0", full name and an empty text, such as "KG", "0", "Kilo", "".
// PreencheUnidades names its four columns in this same order, so the two must change together. The
// abbreviation is the key: "UN" and "UND" are both kept although they share a name.
QList<QStringList> UnidadesComuns() {
  // The names are decoded with fromUtf8, so the accented literals must stay UTF-8 in the source.
  static const char* const Unidades[][2] = {
      {"UN", "Unidade"},      {"UND", "Unidade"},       {"PC", "Peça"},          {"PCT", "Pacote"},
      {"CX", "Caixa"},        {"DZ", "Dúzia"},          {"CEN", "Cento"},        {"MIL", "Milheiro"},
      {"PAR", "Par"},         {"KIT", "Kit"},           {"CJ", "Conjunto"},      {"JG", "Jogo"},
      {"KG", "Kilo"},         {"G", "Grama"},           {"MG", "Miligrama"},     {"TON", "Tonelada"},
      {"L", "Litro"},         {"ML", "Mililitro"},      {"M", "Metro"},          {"CM", "Centímetro"},
      {"MM", "Milímetro"},    {"M2", "Metro Quadrado"}, {"M3", "Metro Cúbico"},  {"FD", "Fardo"},
      {"SC", "Saco"},         {"GL", "Galão"},          {"LT", "Lata"},          {"FR", "Frasco"},
      {"GF", "Garrafa"},      {"POT", "Pote"},          {"TB", "Tubo"},          {"RL", "Rolo"},
      {"BD", "Balde"},        {"BJ", "Bandeja"},        {"BR", "Barra"},         {"FL", "Folha"},
      {"RM", "Resma"},        {"ENV", "Envelope"},      {"CT", "Cartela"},       {"DP", "Display"},
      {"EMB", "Embalagem"},   {"AMP", "Ampola"},        {"BL", "Bloco"},         {"HR", "Hora"}};
  QList<QStringList> linhas;
  for (const auto& u : Unidades)
    linhas << QStringList{QString::fromUtf8(u[0]), QStringLiteral("0"), QString::fromUtf8(u[1]), QString()};
  return linhas;
}

// Combines the 9 origins with 11 CST and 10 CSOSN codes, giving 99 + 90 = 189 rows of code and
// description.
QList<QStringList> SituacoesIcms() {
  // The code is the goods' origin digit followed by the two-digit CST, or by the
  // three-digit CSOSN of a company in the Simples Nacional.
  static const char* const Origens[] = {"Nacional",           "Importação Direta",   "Imp. Adq. Interno",
                                        "Nac. Imp. 40 a 70%", "Nac. Proc. Básico",   "Nac. Imp. até 40%",
                                        "Imp. Dir. s/Similar", "Imp. Adq. s/Similar", "Nac. Imp. acima 70%"};
  // The codes are text, because their leading zeros count: origin 0 with "00" gives "000".
  static const char* const Cst[][2] = {{"00", "Tributada Integralmente"},
                                       {"10", "Tributada e Cobrança de Icms por Substituição"},
                                       {"20", "Redução de Base de Cálculo"},
                                       {"30", "Isenta e Cobrança de Icms por Substituição"},
                                       {"40", "Isenta ou não Tributada"},
                                       {"41", "não Tributada"},
                                       {"50", "com suspensão ou diferimento"},
                                       {"51", "Diferimento"},
                                       {"60", "Icms Cobrando antes por Substituição"},
                                       {"70", "Redução de Base cálculo e Icms por Substituição"},
                                       {"90", "Outras"}};
  static const char* const Csosn[][2] = {{"101", "SN Tributada com Permissão de Crédito"},
                                         {"102", "SN Tributada sem Permissão de Crédito"},
                                         {"103", "SN Isenção para Faixa de Receita Bruta"},
                                         {"201", "SN com Crédito e Cobrança de Icms por ST"},
                                         {"202", "SN sem Crédito e Cobrança de Icms por ST"},
                                         {"203", "SN Isenção e Cobrança de Icms por ST"},
                                         {"300", "SN Imune"},
                                         {"400", "SN não Tributada"},
                                         {"500", "SN Icms Cobrado antes por ST ou Antecipação"},
                                         {"900", "SN Outros"}};
  QList<QStringList> linhas;
  // The position in Origens is the origin digit itself, so its order must not change, and the
  // bound 9 must match its length here and in the loop below. Origin 1 with "60" gives the code
  // "160" and the text "Importação Direta - Icms Cobrando antes por Substituição".
  for (int origem = 0; origem < 9; ++origem) {
    const QString o = QString::fromUtf8(Origens[origem]) + QStringLiteral(" - ");
    for (const auto& s : Cst)
      linhas << QStringList{QString::number(origem) + QLatin1String(s[0]), o + QString::fromUtf8(s[1])};
  }
  // These codes have four characters, such as "1500" for origin 1 with "500", so they cannot
  // collide with the three-character ones above when SemeiaFaltantes compares keys.
  for (int origem = 0; origem < 9; ++origem) {
    const QString o = QString::fromUtf8(Origens[origem]) + QStringLiteral(" - ");
    for (const auto& s : Csosn)
      linhas << QStringList{QString::number(origem) + QLatin1String(s[0]), o + QString::fromUtf8(s[1])};
  }
  return linhas;
}

// Rows of code and description, in the column order PreencheSituacoesPisCofins names. The codes
// are text of two digits, so "01" keeps its zero, and each occurs once, as the key requires.
QList<QStringList> SituacoesPisCofins() {
  static const char* const Situacoes[][2] = {
      {"01", "Operação Tributável - Base de Cálculo = valor da Operação Aliquota Normal (Culmutativo/Não Cumutativo)"},
      {"02", "Operação Tributável - Base de Cálculo = Valor da Operação (Aliquota Diferenciada)"},
      {"03", "Operação Tributável - Base de Cálculo = Quantidade Vendida X Aliquota por unidade de Produto"},
      {"04", "Operação Tributável - Tributação Monofásica - (Alíquota Zero)"},
      {"05", "Operação Tributável por Substituição Tributária"},
      {"06", "Operação Tributável - Alíquota Zero"},
      {"07", "Operação Isenta da Contribuição"},
      {"08", "Operação sem incidência da Contribuição"},
      {"09", "Operação com suspensão da Contribuição"},
      {"49", "Outras Operações de Saída"},
      {"50", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
      {"51", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno"},
      {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
      {"53", "Operação com Direito a Crédito - Vinculada a Receitas tributadas e Não-Tributadas no mercado Interno"},
      {"54", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no mercado Interno e de exportação"},
      {"55", "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no mercado interno e de Exportação"},
      {"56",
       "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e "
       "de Exportação"},
      {"60", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado "
             "Interno"},
      {"61", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado "
             "Interno"},
      {"62", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
      {"63", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no mercado "
             "interno"},
      {"64", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de "
             "Exportação"},
      {"65", "Crédito Presumido - Operações de Aquisição Vinculada a Receitas Não-Tributadas no mercado Interno e de "
             "exportação"},
      {"66", "Crédito Presumido - Operações de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no mercado "
             "Interno, e de exportação"},
      {"67", "Crédito Presumido - Outras Operações"},
      {"70", "Operação de aquisição sem Direito a Crédito"},
      {"71", "Operação de Aquisição com Isenção"},
      {"72", "Operação de Aquisição com Suspensão"},
      {"73", "Operação de Aquisição a Alíquota zero"},
      {"74", "Operações de Aquisição sem Incidência da Contribuição"},
      {"75", "Operações de Aquisição por Substituição Tributária"},
      {"98", "Outras operacões de entrada"},
      {"99", "Outras operações"}};
  QList<QStringList> linhas;
  for (const auto& s : Situacoes) linhas << QStringList{QString::fromUtf8(s[0]), QString::fromUtf8(s[1])};
  return linhas;
}

QList<QStringList> NaturezasComuns() {
  // Each text once, for the operation inside the state (5, 1) and with another
  // state (6, 2).
  struct Par {
    // Null when the text has no code on this side, as with "6107", which exists only for sales to
    // another state.
    const char* Dentro;
    // Null when there is no counterpart in another state, as with "5405"; the similar "6404" has a
    // text of its own and so an entry of its own.
    const char* Fora;
    const char* Descricao;
  };
  static const Par Naturezas[] = {
      {"5101", "6101", "Venda de produção do estabelecimento"},
      {"5102", "6102", "Venda de mercadoria adquirida ou recebida de terceiros"},
      {nullptr, "6107", "Venda de produção do estabelecimento, destinada a não contribuinte"},
      {nullptr, "6108", "Venda de mercadoria adquirida ou recebida de terceiros, destinada a não contribuinte"},
      {"5401", "6401",
       "Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição tributária, "
       "na condição de contribuinte substituto"},
      {"5403", "6403",
       "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de "
       "substituição tributária, na condição de contribuinte substituto"},
      {"5405", nullptr,
       "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de "
       "substituição tributária, na condição de contribuinte substituído"},
      {nullptr, "6404",
       "Venda de mercadoria sujeita ao regime de substituição tributária, cujo imposto já tenha sido retido "
       "anteriormente"},
      {"5201", "6201", "Devolução de compra para industrialização ou produção rural"},
      {"5202", "6202", "Devolução de compra para comercialização"},
      {"5411", "6411",
       "Devolução de compra para comercialização em operação com mercadoria sujeita ao regime de substituição "
       "tributária"},
      {"5152", "6152", "Transferência de mercadoria adquirida ou recebida de terceiros"},
      {"5409", "6409",
       "Transferência de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime "
       "de substituição tributária"},
      {"5910", "6910", "Remessa em bonificação, doação ou brinde"},
      {"5915", "6915", "Remessa de mercadoria ou bem para conserto ou reparo"},
      {"5927", nullptr, "Lançamento efetuado a título de baixa de estoque decorrente de perda, roubo ou deterioração"},
      {"5929", "6929",
       "Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou prestação também "
       "registrada em equipamento Emissor de Cupom Fiscal - ECF"},
      {"5949", "6949", "Outra saída de mercadoria ou prestação de serviço não especificado"},
      {"1101", "2101", "Compra para industrialização ou produção rural"},
      {"1102", "2102", "Compra para comercialização"},
      {"1403", "2403",
       "Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária"},
      {"1407", "2407",
       "Compra de mercadoria para uso ou consumo cuja mercadoria está sujeita ao regime de substituição tributária"},
      {"1551", "2551", "Compra de bem para o ativo imobilizado"},
      {"1556", "2556", "Compra de material para uso ou consumo"},
      {"1201", "2201", "Devolução de venda de produção do estabelecimento"},
      {"1202", "2202", "Devolução de venda de mercadoria adquirida ou recebida de terceiros"},
      {"1411", "2411",
       "Devolução de venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao "
       "regime de substituição tributária"},
      {"1152", "2152", "Transferência para comercialização"},
      {"1409", "2409",
       "Transferência para comercialização em operação com mercadoria sujeita ao regime de substituição tributária"},
      {"1910", "2910", "Entrada de bonificação, doação ou brinde"},
      {"1916", "2916", "Retorno de mercadoria ou bem remetido para conserto ou reparo"},
      {"1949", "2949", "Outra entrada de mercadoria ou prestação de serviço não especificada"}};
  QList<QStringList> linhas;
  // Unfolds each entry into one row per code that is present: "5102" and "6102" give two rows with
  // the same description, while the entry of "5927" gives one. The codes carry no point, which
  // PreencheNaturezas relies on.
  for (const Par& p : Naturezas)
    for (const char* codigo : {p.Dentro, p.Fora})
      if (codigo) linhas << QStringList{QString::fromLatin1(codigo), QString::fromUtf8(p.Descricao)};
  return linhas;
}

// Adds the missing municipalities to a table that may already be in use. A name the shop changed
// stays, since only the code is compared, but a municipality it deleted comes back at the next
// call.
void PreencheMunicipios(TZConnection* Conexao) {
  QList<QStringList> linhas;
  // This first call may be the one that reads the CSV files. If they yield nothing, linhas stays
  // empty and SemeiaFaltantes returns before sending any statement.
  linhas.reserve(MunicipiosIbge().size());
  // The key first: the code says which municipality a row is, whatever name the shop gave it.
  for (const QStringList& m : MunicipiosIbge()) linhas << QStringList{m[0], m[1]};
  SemeiaFaltantes(Conexao, QStringLiteral("cidade"), QStringLiteral("cidadecodigo,cidade"), linhas);
}

// The units and the tax situations are filled once, into a table that holds no
// row at all; from then on they are the shop's, and a row it deleted stays
// deleted (a table of company rows only gets no shared ones either).
void PreencheUnidades(TZConnection* Conexao) {
  // The abbreviation goes to the column descricao and the full name to descricaoUnidade;
  // descricao, being first, is the key.
  SemeiaTabelaVazia(Conexao, QStringLiteral("unidade"), QStringLiteral("descricao,Relacao,descricaoUnidade,Unidade"),
                    UnidadesComuns());
}

void PreencheSituacoesIcms(TZConnection* Conexao) {
  // Codigo is first and therefore the key; the 189 codes are all different, so none is dropped as
  // a repeat.
  SemeiaTabelaVazia(Conexao, QStringLiteral("tributo"), QStringLiteral("Codigo,descricao"), SituacoesIcms());
}

void PreencheSituacoesPisCofins(TZConnection* Conexao) {
  SemeiaTabelaVazia(Conexao, QStringLiteral("tribpiscofins"), QStringLiteral("Codigo,Descricao"),
                    SituacoesPisCofins());
}

// Uses SemeiaFaltantes and not SemeiaTabelaVazia, because the table already holds the rows of its
// script and the latter would add nothing. The replace works on the stored codes only: a stored
// "5.102" is read as "5102" and matches the list, and the stored row keeps its point.
void PreencheNaturezas(TZConnection* Conexao) {
  // Into a table just seeded (the caller runs it only then): the usual CFOPs its
  // script lacks. A code an older list wrote with its point ("5.102") is the same nature.
  SemeiaFaltantes(Conexao, QStringLiteral("natureza"), QStringLiteral("Codigo,Descricao"), NaturezasComuns(), 1, {},
                  QStringLiteral("replace(Codigo,'.','')"));
}

// Hands over one row with a single empty field, so the list itself is not empty and the fill goes
// ahead. Keys are trimmed before comparing, so a stored activity made only of spaces counts as
// this row and no second one is added. If the row is deleted, the next call puts it back.
void PreencheAtividadeVazia(TZConnection* Conexao) {
  // A customer or supplier of no particular line of business is saved with it.
  SemeiaFaltantes(Conexao, QStringLiteral("atividad"), QStringLiteral("Atividade"), {{QString()}});
}

}  // namespace kvschema
