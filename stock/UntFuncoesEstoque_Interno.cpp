/*
 * Reads rows of the stock, customer, company and tax tables into Registro objects, which hold the
 * values by column name, and keeps what one posting has read in the Dados of a LeituraFiscal. The
 * plain readers take a connection, or rede() when given none, and some try the direct link of an
 * open posting before falling back to a query. The readers ending in Lido or Lida work in two
 * modes: with a null Leitura they ask the server at each call, otherwise they look in its hashes
 * first and store what they fetch, empty answers included. LeProdutos and LeTributos fill those
 * hashes for many codes at once, so they pay off when called before the single reads. A cached row
 * lacking a requested column is completed in place by its recno, and produtoMudou writes a
 * posting's own changes into it.
 */
#include "stock/UntFuncoesEstoque_Interno.h"

#include <algorithm>
#include <cmath>

#include "common/core/LinhaDaEmpresa.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/LinhasDiretas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace kv::estoque {

TZConnection* rede() { return redeDa(kvrede::rede()); }

// Rede counts when no posting is open on this thread: an open one's connection wins over whatever
// the caller passes.
TZConnection* redeDa(TZConnection* Rede) {
  if (TZConnection* c = ConexaoDoLancamentoAberto()) return c;
  return Rede;
}

// The kept number comes first, the text second. numeros_ may be empty or shorter than valores_,
// hence the size test, and a NaN there means that the text is the value. An unknown column gives
// 0, the same as a stored zero; tem() tells them apart.
double Registro::num(const QString& coluna) const {
  const int k = indice(coluna);
  if (k < 0) return 0;
  if (k < numeros_.size() && !std::isnan(numeros_[k])) return numeros_[k];
  return DecimalDoTexto(valores_[k]).value_or(0);
}

// The text goes in first because defineMinuscula adds the column if it is new and resets its
// number to NaN; a number written before it would be lost. With three text columns and no numbers,
// a new column gets index 3 and numeros_ grows to NaN, NaN, NaN, valor.
void Registro::defineNumero(const QString& coluna, double valor) {
  defineMinuscula(coluna.toLower(), FloatToStr(valor));
  if (numeros_.size() < valores_.size()) numeros_.resize(valores_.size(), std::nan(""));
  numeros_[indice(coluna)] = valor;
}

// Columns this row already holds keep their values, even empty ones. When both rows share one map
// of names every name is found, so nothing is inserted into the map being walked.
void Registro::acrescenta(const Registro& Outra) {
  if (!Outra.colunas_) return;
  for (auto c = Outra.colunas_->cbegin(); c != Outra.colunas_->cend(); ++c) {
    if (tem(c.key())) continue;
    // Text before number again: setting the text clears any number at that index, and the number
    // of Outra is copied after it, when it has one.
    defineMinuscula(c.key(), Outra.valores_[c.value()]);
    const double numero = c.value() < Outra.numeros_.size() ? Outra.numeros_[c.value()] : std::nan("");
    if (std::isnan(numero)) continue;
    if (numeros_.size() < valores_.size()) numeros_.resize(valores_.size(), std::nan(""));
    numeros_[indice(c.key())] = numero;
  }
}

// The name is taken as it comes, while indice() looks up in lower case: a name passed here with
// capitals would be stored and then not found.
void Registro::defineMinuscula(const QString& colunaMinuscula, const QString& valor) {
  if (colunas_) {
    // Replacing a value leaves the names alone, so the map may stay shared with the other rows of
    // the select.
    if (const int k = colunas_->value(colunaMinuscula, -1); k >= 0) {
      valores_[k] = valor;
      // The text given now is the value.
      if (k < numeros_.size()) numeros_[k] = std::nan("");
      return;
    }
  }
  // A new column: names shared with other rows are copied first (every index is
  // made by this class, never as a constant, so the row that alone holds one
  // adds to it).
  if (!colunas_ || colunas_.use_count() > 1)
    colunas_ = colunas_ ? std::make_shared<QHash<QString, int>>(*colunas_) : std::make_shared<QHash<QString, int>>();
  // The new index is the number of values before the append, so the insert has to come first.
  // Swapped, the name would point one past its value.
  std::const_pointer_cast<QHash<QString, int>>(colunas_)->insert(colunaMinuscula, int(valores_.size()));
  valores_.append(valor);
  // Once numeros_ is in use it grows along with valores_. An empty one stays empty, and num() then
  // reads the texts.
  if (!numeros_.isEmpty()) numeros_.append(std::nan(""));
}

namespace {

// Copies the whole result into memory, so the rows outlive the query. One map of names serves
// every row, and each row carries just its values.
QList<Registro> linhasDaConsulta(TZQuery& consulta) {
  QList<Registro> r;
  const int campos = consulta.FieldCount();
  // A name twice holds the last column's value, as a row's value set twice does.
  auto nomes = std::make_shared<QHash<QString, int>>();
  // Every column keeps its place in valores, doubled names included, so the indexes match the
  // field order. The earlier of two equal names just can't be reached by name.
  for (int i = 0; i < campos; ++i) nomes->insert(consulta.Fields(i)->FieldName().toLower(), i);
  const Registro::Colunas colunas = std::move(nomes);
  QList<bool> numericos;
  bool algumNumero = false;
  for (int i = 0; i < campos; ++i) {
    numericos << IsNumericType(consulta.Fields(i)->DataType());
    algumNumero = algumNumero || numericos.back();
  }
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    QStringList valores;
    QList<double> numeros;
    valores.reserve(campos);
    if (algumNumero) numeros.reserve(campos);
    for (int i = 0; i < campos; ++i) {
      const TField* f = consulta.Fields(i);
      valores << f->AsString();
      // A null in a number column is stored as 0 and a text column as NaN, which sends num() to
      // the text. A select without number columns leaves numeros empty for all its rows.
      if (algumNumero) numeros << (numericos[i] ? (f->IsNull() ? 0.0 : f->AsFloat()) : std::nan(""));
    }
    r.append(Registro(colunas, std::move(valores), std::move(numeros)));
  }
  return r;
}

// Inside a posting the rows straight from the link, as linhasDaConsulta makes
// them of a query's fields; none read (false) outside one.
bool linhasDiretas(TZConnection* c, const QString& Sql, QList<Registro>& r) {
  Registro::Colunas colunas;
  QList<bool> numericos;
  bool algumNumero = false;
  // The two callbacks share the locals above: the first fills the names and the number flags, the
  // second reads them for each row, so the columns must be announced before the first row arrives.
  return kv::sql::LeNoLancamento(
      c, Sql,
      [&](const QList<kv::ColunaLida>& Colunas) {
        auto nomes = std::make_shared<QHash<QString, int>>();
        for (int i = 0; i < Colunas.size(); ++i) {
          nomes->insert(Colunas[i].Nome.toLower(), i);
          numericos << IsNumericType(Colunas[i].Tipo);
          algumNumero = algumNumero || numericos.back();
        }
        colunas = std::move(nomes);
      },
      [&](const kv::sql::LinhaDireta& l) {
        const int campos = l.Colunas();
        QStringList valores;
        QList<double> numeros;
        valores.reserve(campos);
        if (algumNumero) numeros.reserve(campos);
        for (int i = 0; i < campos; ++i) {
          valores << l.Texto(i);
          if (algumNumero) numeros << (numericos[i] ? (l.Nulo(i) ? 0.0 : l.Numero(i)) : std::nan(""));
        }
        r.append(Registro(colunas, std::move(valores), std::move(numeros)));
      });
}

}  // namespace

QList<Registro> registros(const QString& Sql, TZConnection* Conexao) {
  // A connection given by the caller is used as it stands; a null one goes through rede(), and so
  // to the open posting's.
  TZConnection* c = Conexao ? Conexao : rede();
  // A true answer with no rows is final and isn't asked again through a query. On false this r is
  // dropped and the query below starts from nothing.
  if (QList<Registro> r; linhasDiretas(c, Sql, r)) return r;
  TZQuery consulta(c);
  // With the parameter check on, a ":" inside the statement's text could be taken as the start of
  // a parameter. The overload with Parametros leaves the setting alone, since it needs its
  // placeholders found.
  consulta.SetParamCheck(false);
  // A select that fails to open gives an empty list, which the caller can't tell from one that
  // found no rows.
  if (!AbreConsulta(&consulta, c, Sql)) return {};
  return linhasDaConsulta(consulta);
}

// This form goes through a query even inside a posting; it doesn't try the direct read.
QList<Registro> registros(const QString& Sql, const ParametrosSql& Parametros, TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  TZQuery consulta(c);
  if (!AbreConsultaParametros(&consulta, c, Sql, Parametros)) return {};
  return linhasDaConsulta(consulta);
}

// All rows of the select are fetched and the first is kept, so a statement that may match many
// should carry its own limit.
Registro registro(const QString& Sql, TZConnection* Conexao) {
  const QList<Registro> r = registros(Sql, Conexao);
  return r.isEmpty() ? Registro() : r.first();
}

QString valor(const QString& Sql, TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  QString primeiro;
  // A flag is needed because the callback runs for each row and the first value may itself be
  // empty; testing primeiro for emptiness would let a later row replace it.
  bool achado = false;
  if (kv::sql::LeNoLancamento(c, Sql, {}, [&](const kv::sql::LinhaDireta& l) {
        if (achado || l.Colunas() == 0) return;
        achado = true;
        primeiro = l.Texto(0);
      }))
    return primeiro;
  TZQuery consulta(c);
  consulta.SetParamCheck(false);
  if (!AbreConsulta(&consulta, c, Sql) || consulta.IsEmpty() || consulta.FieldCount() == 0) return QString();
  return consulta.Fields(0)->AsString();
}

// Takes the field's own number rather than converting its text. A failed read, no row and a zero
// all come back as 0.
double numeroDaConsulta(const QString& Sql, TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  TZQuery consulta(c);
  consulta.SetParamCheck(false);
  if (!AbreConsulta(&consulta, c, Sql) || consulta.IsEmpty() || consulta.FieldCount() == 0) return 0;
  return consulta.Fields(0)->AsFloat();
}

using sqltexto::n;
using sqltexto::q;

const QString& apelido() {
  // The function returns a reference, so the empty name needs to outlive the call when there is no
  // connection.
  static const QString ninguem;
  const TZConnection* c = rede();
  return c ? c->Operador() : ninguem;
}

QString aoUsuario(const QString& Texto) { return aoUsuario(apelido(), Texto); }

// With the user ANA, ", confirme" becomes "ANA, confirme"; with a blank user it becomes
// "Confirme". One leading comma is dropped, and the emptiness test guards t[0] when nothing is
// left.
QString aoUsuario(const QString& Apelido, const QString& Texto) {
  if (!Apelido.trimmed().isEmpty()) return Apelido + Texto;
  QString t = Texto.startsWith(u',') ? Texto.mid(1).trimmed() : Texto.trimmed();
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

QString numeroTexto(double Valor) { return FloatToStr(Valor); }

// Throws EKvErro, through NomeSqlSeguro, when Tabela isn't a plain name.
bool temLinhas(const QString& Tabela, TZConnection* Conexao) {
  // A probe: a table that does not exist simply has no rows.
  return !PegaValorSql(QStringLiteral("select 1 from ") + NomeSqlSeguro(Tabela) + QStringLiteral(" limit 0,1"),
                       Conexao ? Conexao : rede())
              .isEmpty();
}

QString entre(const QString& Texto, QChar Abre, QChar Fecha) {
  // For "[33,33](18)" with round brackets, a is 7 and f is 10, so two characters from 8 are taken:
  // "18". Square brackets give "33,33". A missing mark, or a closing one found just before the
  // opening one, gives an empty text.
  const int a = Texto.indexOf(Abre), f = Texto.indexOf(Fecha, a + 1);
  return a >= 0 && f > a ? Texto.mid(a + 1, f - a - 1) : QString();
}

QString chaveProduto(const QString& Codigo, const QString& Empresa) {
  // The leading space lets callers append this straight after "where".
  return QStringLiteral(" codigo=") + q(Codigo) + QStringLiteral(" and empresa=") + q(Empresa);
}

QString linhasQueContam(const QString& Itens) {
  return Itens.compare(QLatin1String("movdet"), Qt::CaseInsensitive) == 0 ? QStringLiteral("tipo<>'R'")
                                                                           : QLatin1String(estmovdb::kLinhaQueConta);
}

namespace {

// Codes and companies compare as the server compares them (the separator is a
// character no key holds).
QString chave(const QString& Empresa, const QString& Codigo) {
  // Either half may be left empty: an empty company makes the key of a code alone, used for
  // codigosLidos and tributos, and an empty code serves to compare two companies. The separator
  // keeps "A" with "BC" apart from "AB" with "C".
  return ChaveComoBanco(Empresa) + QChar(0) + ChaveComoBanco(Codigo);
}

}  // namespace

Registro lido(const QString& Sql, LeituraFiscal* Leitura, TZConnection* Conexao) {
  if (!Leitura) return registro(Sql, Conexao);
  // The statement's text is the whole key. The connection is no part of it, so a repeated
  // statement gets the first answer whichever Conexao comes with it. An empty answer is kept too.
  auto& consultas = Leitura->dados().consultas;
  auto i = consultas.constFind(Sql);
  if (i == consultas.cend()) i = consultas.insert(Sql, registros(Sql, Conexao));
  return i->isEmpty() ? Registro() : i->first();
}

QString valorLido(const QString& Sql, LeituraFiscal* Leitura, TZConnection* Conexao) {
  if (!Leitura) return valor(Sql, Conexao);
  auto& valores = Leitura->dados().valores;
  auto i = valores.constFind(Sql);
  if (i == valores.cend()) i = valores.insert(Sql, valor(Sql, Conexao));
  return *i;
}

namespace {

// What the tax routines of a posting take of a product, of its company and of
// its customer: the posting reads these columns alone (a product's row has more
// than a hundred), each row once.
const QString& colunasDoProduto() {
  // recno has to stay in this list, because completaLinha finds the whole row by it, and empresa
  // and codigo as well, because LeProdutos builds the cache key from them.
  static const QString c = QStringLiteral(
      "recno,empresa,codigo,tipoproduto,iss,natureza,basecalculoicmsfixa,piscst,cofcst,piscstcompra,cofcstcompra,"
      "tributariasimples,cobraricmssn,cobraricms,tributaria,mva,icms,reducaobase,ncm,cobraricmssubstituicao,"
      "reducaoicmssubstituicao");
  return c;
}
const QString& colunasDoCliente() {
  // recno is needed here too, for completing the row later.
  static const QString c =
      QStringLiteral("recno,fantasia,preco,estado,uf,cgc,cpf,contribuinte,inscricaoestadual,atividade");
  return c;
}
const QString& colunasDaEmpresa() {
  static const QString c = QStringLiteral(
      "recno,descricao,siglaestado,empresasimplesnacional,icmsvendaestadocliente,calcularreducaoicmscpf,"
      "nfebasecalculocomfrete,nfebasecalculocomacrescimo,nfebasecalculocomipi,calcularicmsretido,"
      "nfecalcimportacaoalternativo");
  return c;
}

// The names of a list of columns; none when it holds anything but plain names
// (an expression, "*").
std::optional<QStringList> nomesDasColunas(const QString& Colunas) {
  // "recno, icms" gives two names, while "*", "sum(qtde)" or an empty text gives none, which makes
  // completaLinha read the whole row.
  QStringList r;
  for (const QString& c : Colunas.split(u',')) {
    const QString n = c.trimmed();
    if (n.isEmpty() || !std::all_of(n.cbegin(), n.cend(), [](QChar x) {
          return (x.isLetterOrNumber() && x.unicode() < 128) || x == u'_';
        }))
      return std::nullopt;
    r << n;
  }
  return r;
}

// A row of a posting's reads that lacks some of the Colunas asked (not among
// those read) takes them now: the table's row of the same recno read whole, once,
// and the columns the row did not hold added (one the table has not, empty, so
// that it is not asked again).
void completaLinha(Registro& Linha, const QString& Colunas, const QString& Tabela, TZConnection* Conexao) {
  // An empty row stands for "not found": it has no recno to read by, and adding columns would make
  // it look found.
  if (Linha.vazio()) return;
  // The mark of a row already read whole.
  static const QString inteira = QStringLiteral("\x01inteira");
  if (Linha.tem(inteira)) return;
  const std::optional<QStringList> nomes = nomesDasColunas(Colunas);
  if (nomes && std::all_of(nomes->cbegin(), nomes->cend(), [&](const QString& n) { return Linha.tem(n); })) return;
  // acrescenta skips the columns already held, so a value that produtoMudou put in the cached row
  // survives this second read.
  Linha.acrescenta(registro(QStringLiteral("select * from ") + Tabela + QStringLiteral(" where recno=") +
                                q(Linha[QStringLiteral("recno")]),
                            Conexao));
  if (nomes)
    for (const QString& n : *nomes)
      if (!Linha.tem(n)) Linha.define(n, QString());
  Linha.define(inteira, QString());
}

// The row of Tabela where Condicao holds, of the columns read for a posting
// (Lidas), once for the posting, with the Colunas asked.
Registro linhaDaLeitura(const QString& Lidas, const QString& Tabela, const QString& Condicao, const QString& Colunas,
                        LeituraFiscal* Leitura, TZConnection* Conexao) {
  // The key is built from the fixed list Lidas, not from Colunas, so routines asking for different
  // columns of the same row share one entry.
  const QString sql = QStringLiteral("select ") + Lidas + QStringLiteral(" from ") + Tabela + QStringLiteral(" where ") +
                      Condicao;
  auto& consultas = Leitura->dados().consultas;
  // A writable iterator, since completaLinha changes the row inside the cache and later calls find
  // the columns already there.
  auto i = consultas.find(sql);
  if (i == consultas.end()) i = consultas.insert(sql, registros(sql, Conexao));
  if (i->isEmpty()) return Registro();
  completaLinha(i->first(), Colunas, Tabela, Conexao);
  return i->first();
}

}  // namespace

Registro produtoLido(const QString& Colunas, const QString& Codigo, const QString& Empresa, LeituraFiscal* Leitura,
                     TZConnection* Conexao) {
  if (!Leitura) return registro(QStringLiteral("select ") + Colunas + QStringLiteral(" from estoque where") +
                                    chaveProduto(Codigo, Empresa),
                                Conexao);
  LeituraFiscal::Dados& d = Leitura->dados();
  const QString k = chave(Empresa, Codigo);
  auto p = d.produtos.find(k);
  if (p == d.produtos.end()) {
    // LeProdutos has read this code for every company, so a key it didn't store means that the
    // product doesn't exist, and the server isn't asked.
    if (d.codigosLidos.contains(chave(QString(), Codigo))) return Registro();
    // A product not found is stored as an empty row, which spares the next call the same read.
    p = d.produtos.insert(k, registro(QStringLiteral("select ") + colunasDoProduto() +
                                          QStringLiteral(" from estoque where") + chaveProduto(Codigo, Empresa),
                                      Conexao));
  }
  completaLinha(*p, Colunas, QStringLiteral("estoque"), Conexao);
  return *p;
}

QString DaEmpresaPrimeiro(const QString& Empresa) { return EmpresaPrimeiroSql(QStringLiteral("empresa"), q(Empresa)); }

Registro clienteLido(const QString& Colunas, const QString& Cliente, const QString& Empresa, LeituraFiscal* Leitura,
                     TZConnection* Conexao) {
  // A name another shop's customer bears too (entered first) would tax the
  // document by that one's state, document and activity.
  const QString onde = QStringLiteral("fantasia=") + q(Cliente) + DaEmpresaPrimeiro(Empresa);
  if (!Leitura)
    return registro(QStringLiteral("select ") + Colunas + QStringLiteral(" from cliente where ") + onde, Conexao);
  return linhaDaLeitura(colunasDoCliente(), QStringLiteral("cliente"), onde, Colunas, Leitura, Conexao);
}

Registro empresaLida(const QString& Colunas, const QString& Empresa, LeituraFiscal* Leitura, TZConnection* Conexao) {
  if (!Leitura)
    return registro(QStringLiteral("select ") + Colunas + QStringLiteral(" from empresa where descricao=") + q(Empresa),
                    Conexao);
  return linhaDaLeitura(colunasDaEmpresa(), QStringLiteral("empresa"), QStringLiteral("descricao=") + q(Empresa),
                        Colunas, Leitura, Conexao);
}

namespace {

// Every company's rows of a tax code, read once per posting.
const QList<Registro>& tributosDoCodigo(const QString& Codigo, LeituraFiscal* Leitura) {
  // The list is returned by reference into the hash, and inserting another code may move it:
  // finish with it before reading the next. An empty list left by LeTributos counts as read.
  auto& t = Leitura->dados().tributos;
  const QString k = chave(QString(), Codigo);
  auto i = t.constFind(k);
  if (i == t.cend())
    i = t.insert(k, registros(QStringLiteral("select * from tributo where codigo=") + q(Codigo) +
                              QStringLiteral(" order by recno")));
  return *i;
}

bool tributoPreenchido(const Registro& r, const QString& Coluna) {
  // The text is tested, not the number, so "0" is filled. Without a column name any row will do.
  return Coluna.isEmpty() || !r[Coluna].isEmpty();
}

}  // namespace

Registro tributoDaEmpresa(const QString& Colunas, const QString& Empresa, const QString& Codigo,
                          LeituraFiscal* Leitura) {
  if (!Leitura)
    return registro(QStringLiteral("select ") + Colunas + QStringLiteral(" from tributo where empresa=") + q(Empresa) +
                    QStringLiteral(" and codigo=") + q(Codigo) + QStringLiteral(" limit 0,1"));
  // Companies are compared through the same key form as the caches, to match the rows that the
  // server's own comparison would. The row returned here has all the columns of the table,
  // whatever Colunas says.
  const QString empresa = chave(Empresa, QString());
  for (const Registro& r : tributosDoCodigo(Codigo, Leitura))
    if (chave(r[QStringLiteral("empresa")], QString()) == empresa) return r;
  return Registro();
}

Registro tributoDeQualquer(const QString& Colunas, const QString& Codigo, LeituraFiscal* Leitura,
                           const QString& Preenchida) {
  if (!Leitura)
    return registro(QStringLiteral("select ") + Colunas + QStringLiteral(" from tributo where codigo=") + q(Codigo) +
                    // Filled as the document's readings tell it: a number
                    // column's 0 (modbcst "0") is a value, not a blank.
                    (Preenchida.isEmpty() ? QString()
                                          : QStringLiteral(" and coalesce(cast(") + Preenchida +
                                                QStringLiteral(" as char),'')<>''")) +
                    QStringLiteral(" order by recno limit 0,1"));
  // The list is in recno order, so the first row that passes is the one the statement above would
  // return.
  for (const Registro& r : tributosDoCodigo(Codigo, Leitura))
    if (tributoPreenchido(r, Preenchida)) return r;
  return Registro();
}

Registro tributoLido(const QString& Colunas, const QString& Empresa, const QString& Codigo, LeituraFiscal* Leitura,
                     const QString& Preenchida) {
  const auto le = [&](const QString& C) {
    const Registro propria = tributoDaEmpresa(Colunas, Empresa, C, Leitura);
    // The company's own row is passed over when its Preenchida is blank. Without Leitura that
    // column must be among Colunas: one not selected reads as empty and would hide the own row.
    if (!propria.vazio() && tributoPreenchido(propria, Preenchida)) return propria;
    return tributoDeQualquer(Colunas, C, Leitura, Preenchida);
  };
  Registro r = le(Codigo);
  // A Simples code typed as the user reads it ("102") is the table's row with the
  // origin before it ("0102") when the table has no row of the code as typed.
  const QString digitado = Codigo.trimmed();
  // The second read is made just for three digits with no row found, so "0102" or a code with a
  // letter isn't tried again.
  if (r.vazio() && digitado.size() == 3 && SoNumeros(digitado) == digitado) r = le(u'0' + digitado);
  return r;
}

void produtoMudou(LeituraFiscal* Leitura, const QString& Codigo, const QString& Empresa, const QString& Coluna,
                  const QString& Valor) {
  // Without a cache there is nothing to update, and a product not yet cached will be read from the
  // server when asked for.
  if (!Leitura) return;
  const auto p = Leitura->dados().produtos.find(chave(Empresa, Codigo));
  // Setting the text drops the number the server sent, so num() reads Valor from now on. A number
  // must therefore come in the program's text form.
  if (p != Leitura->dados().produtos.end()) p->define(Coluna, Valor);
}

bool configLida(const QString& Chave, const QString& Empresa, LeituraFiscal* Leitura, TZConnection* Conexao) {
  if (!Leitura || Empresa.isEmpty()) return ConfigRedeAtiva(Chave, Empresa, Conexao ? Conexao : rede());
  // Chave serves as a column name of empresa. One outside the columns read is fetched by
  // completing the row, and one the table lacks reads as empty, hence false.
  return empresaLida(Chave, Empresa, Leitura, Conexao)[Chave] == QLatin1String("T");
}

}  // namespace kv::estoque

// Both are defined here, where Dados is a complete type; unique_ptr needs that to create and
// delete it.
LeituraFiscal::LeituraFiscal() : d_(std::make_unique<Dados>()) {}
LeituraFiscal::~LeituraFiscal() = default;

void LeituraFiscal::LeProdutos(const QStringList& Codigos) {
  using namespace kv::estoque;
  QStringList lista;
  for (const QString& c : Codigos) {
    if (d_->codigosLidos.contains(chave(QString(), c))) continue;
    // The code is marked before the read and whether or not a row turns up. That drops repeats
    // within Codigos, and lets produtoLido answer "not found" by itself.
    d_->codigosLidos.insert(chave(QString(), c));
    lista << q(c);
  }
  // An empty "in ()" isn't valid SQL. Below, rows already in produtos are kept rather than
  // replaced, so a change the posting made to one isn't undone by this read.
  if (lista.isEmpty()) return;
  // In the order of their keys, so that the first row of a doubled product is
  // the one a read by its code finds.
  for (const Registro& r :
       registros(QStringLiteral("select ") + colunasDoProduto() + QStringLiteral(" from estoque where codigo in (") +
                 lista.join(u',') +
                 QStringLiteral(") order by recno")))
    if (!d_->produtos.contains(chave(r[QStringLiteral("empresa")], r[QStringLiteral("codigo")])))
      d_->produtos.insert(chave(r[QStringLiteral("empresa")], r[QStringLiteral("codigo")]), r);
}

// Even 0 fills the optional, so a freight of zero stays distinct from one that was not set.
void LeituraFiscal::DefineFreteDoCabecalho(double Frete) { d_->freteDoCabecalho = Frete; }

void LeituraFiscal::LeTributos(const QStringList& Codigos) {
  using namespace kv::estoque;
  QStringList lista;
  for (const QString& c : Codigos) {
    const QString k = chave(QString(), c);
    if (c.isEmpty() || d_->tributos.contains(k)) continue;
    // The empty list goes in at once: it drops repeats, and it records that a code without rows
    // has been read. Codes already present are skipped, so their rows aren't appended twice.
    d_->tributos.insert(k, {});
    lista << q(c);
  }
  if (lista.isEmpty()) return;
  // One recno order over all the codes leaves each code's list in recno order as well, which
  // tributoDeQualquer relies on.
  for (const Registro& r : registros(QStringLiteral("select * from tributo where codigo in (") + lista.join(u',') +
                                     QStringLiteral(") order by recno")))
    d_->tributos[chave(QString(), r[QStringLiteral("codigo")])].append(r);
}

// For names that go into a statement unquoted. Returns the trimmed name: ASCII letters, digits,
// "_" and inner dots pass, so "banco.tabela" is accepted, while an empty name, "estoque;" or ".x"
// throws.
QString NomeSqlSeguro(const QString& Nome) {
  const QString n = Nome.trimmed();
  bool ok = !n.isEmpty() && !n.startsWith(u'.') && !n.endsWith(u'.');
  for (const QChar c : n)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'.') ok = false;
  if (!ok) throw EKvErro(QStringLiteral("Nome de tabela ou coluna inválido: ") + Nome);
  return n;
}

bool LeituraFiscal::ExisteProduto(const QString& Empresa, const QString& Codigo) {
  // recno is among the columns read for a product, so this check doesn't cause a second read to
  // complete the row.
  return !kv::estoque::produtoLido(QStringLiteral("recno"), Codigo, Empresa, this).vazio();
}

// Coluna is both the list to read and the key to look up, so it must be one plain column name. An
// unknown product gives an empty text.
QString LeituraFiscal::Produto(const QString& Empresa, const QString& Codigo, const QString& Coluna) {
  return kv::estoque::produtoLido(Coluna, Codigo, Empresa, this)[Coluna];
}

// An unknown product gives 0, just as a stored zero does; ExisteProduto tells the two apart.
double LeituraFiscal::NumeroProduto(const QString& Empresa, const QString& Codigo, const QString& Coluna) {
  return kv::estoque::produtoLido(Coluna, Codigo, Empresa, this).num(Coluna);
}
