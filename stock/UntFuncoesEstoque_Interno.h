#pragma once
// Pieces the files of the stock routine unit share (not for other modules).
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque.h"

class TZConnection;

namespace kv::estoque {

// The shared connection: that of the posting open on this thread, whose
// connection the routines it calls join (a session's), else the program's
// module's, as it is at the call (null before the module exists).
TZConnection* rede();
// The same for a session: the posting's open on this thread, else its shared
// database Rede.
TZConnection* redeDa(TZConnection* Rede);

// One row of a select: the values as the columns' texts (numbers with "," as
// decimal separator, null as empty), by column name in lower case; a number
// column's value also as the number the server sent, which num() gives.
class Registro {
public:
  bool vazio() const { return valores_.isEmpty(); }
  // Whether the row holds the column (read or set), empty or not.
  bool tem(const QString& coluna) const { return indice(coluna) >= 0; }
  // The columns of Outra this row does not hold, with their values.
  void acrescenta(const Registro& Outra);
  QString operator[](const QString& coluna) const { return texto(coluna); }
  QString texto(const QString& coluna) const {
    const int k = indice(coluna);
    return k < 0 ? QString() : valores_[k];
  }
  // A number column's number (null is 0); a text column's text read as a
  // number in the program's form (0 when it is none).
  double num(const QString& coluna) const;
  void define(const QString& coluna, const QString& valor) { defineMinuscula(coluna.toLower(), valor); }
  void defineMinuscula(const QString& colunaMinuscula, const QString& valor);
  // A number column's value: num() gives it, the text is its program form.
  void defineNumero(const QString& coluna, double valor);
  // The rows of one select share their columns' names: each row then holds its
  // values alone, in the columns' order.
  using Colunas = std::shared_ptr<const QHash<QString, int>>;
  Registro() = default;
  // Numeros: each column's number, NaN for a column that holds no number.
  Registro(Colunas colunas, QStringList valores, QList<double> numeros = {})
      : colunas_(std::move(colunas)), valores_(std::move(valores)), numeros_(std::move(numeros)) {}

private:
  int indice(const QString& coluna) const { return colunas_ ? colunas_->value(coluna.toLower(), -1) : -1; }
  Colunas colunas_;
  QStringList valores_;
  QList<double> numeros_;
};

// The rows of a select on Conexao (Rede when null), through the access layer.
QList<Registro> registros(const QString& Sql, TZConnection* Conexao = nullptr);
// The same with ":name" placeholders, each value bound by its name.
QList<Registro> registros(const QString& Sql, const ParametrosSql& Parametros, TZConnection* Conexao = nullptr);
// The first row (empty when none).
Registro registro(const QString& Sql, TZConnection* Conexao = nullptr);
// The first column of the first row (empty when none).
QString valor(const QString& Sql, TZConnection* Conexao = nullptr);
// The number of the first column of the first row (0 when none or null).
double numeroDaConsulta(const QString& Sql, TZConnection* Conexao = nullptr);

// A value for SQL: EntreAspas of a text, a number.
using sqltexto::n;
using sqltexto::q;

// The user the shared connection (rede()) works for, as the login gave it to
// the connection, read at the call: the login name that begins the messages
// (empty before anyone logs in or without a connection).
const QString& apelido();
// A message that begins with the name of the user the shared connection works
// for (apelido(); Texto starts with ", "): with no user yet (the start's
// recount), Texto alone, capitalised.
QString aoUsuario(const QString& Texto);
// The same after the user Apelido.
QString aoUsuario(const QString& Apelido, const QString& Texto);
// A stored number as the messages show it (the column's text; plain numbers with
// "," as decimal separator).
QString numeroTexto(double Valor);

// The table has rows (it exists and is not empty).
bool temLinhas(const QString& Tabela, TZConnection* Conexao = nullptr);

// The text between two marks of a tax code's description ("[33,33](18)").
QString entre(const QString& Texto, QChar Abre, QChar Fecha);

// The product key condition " codigo=... and empresa=...".
QString chaveProduto(const QString& Codigo, const QString& Empresa);

// The condition on the lines of a document that count in its totals, Itens its
// item table: neither a removed line nor goods the customer gave back in an
// exchange (the fuel movements' lines, movdet, hold no exchange).
QString linhasQueContam(const QString& Itens);

// The reads of a posting: with Leitura each statement goes to the server once
// and its answer is kept for the rest of the posting; without, straight to the
// server on Conexao (Rede when null).
Registro lido(const QString& Sql, LeituraFiscal* Leitura, TZConnection* Conexao = nullptr);
QString valorLido(const QString& Sql, LeituraFiscal* Leitura, TZConnection* Conexao = nullptr);
// The product's row: with Leitura the columns the posting's tax routines take
// of it (from the products read together, or read once), and any other of the
// Colunas asked read then, once for the row; without, the Colunas given.
Registro produtoLido(const QString& Colunas, const QString& Codigo, const QString& Empresa, LeituraFiscal* Leitura,
                     TZConnection* Conexao = nullptr);
// The customer's and the company's row (by fantasia, by descricao): with
// Leitura read once, the columns the posting's tax routines take of it, and
// every routine of the posting takes its columns from it (a column outside them
// read then, once); without, the Colunas given, straight from the server. The
// customer is the one of the document's company Empresa, else the first entered
// of that name (so the reading is kept per company and name).
Registro clienteLido(const QString& Colunas, const QString& Cliente, const QString& Empresa, LeituraFiscal* Leitura,
                     TZConnection* Conexao = nullptr);
// " order by ... limit 1" after a where on a customer's or supplier's name:
// the row of the company Empresa first, else the first entered.
QString DaEmpresaPrimeiro(const QString& Empresa);
Registro empresaLida(const QString& Colunas, const QString& Empresa, LeituraFiscal* Leitura,
                     TZConnection* Conexao = nullptr);
// A tax code's row (tributo): the company's own when it has one (Propria), else
// the first of any company, in recno order, whose column Preenchida is filled
// (any row when empty). With Leitura every company's rows of the code are read
// once (LeituraFiscal::LeTributos reads several codes in one statement); without,
// Colunas straight from the server, as two reads.
Registro tributoLido(const QString& Colunas, const QString& Empresa, const QString& Codigo, LeituraFiscal* Leitura,
                     const QString& Preenchida = QString());
// Only the company's own row, or only the first of any company.
Registro tributoDaEmpresa(const QString& Colunas, const QString& Empresa, const QString& Codigo,
                          LeituraFiscal* Leitura);
Registro tributoDeQualquer(const QString& Colunas, const QString& Codigo, LeituraFiscal* Leitura,
                           const QString& Preenchida = QString());
// A column of a product the posting changed, so that later reads see it.
void produtoMudou(LeituraFiscal* Leitura, const QString& Codigo, const QString& Empresa, const QString& Coluna,
                  const QString& Valor);
// ConfigRedeAtiva, through Leitura when given (the company's row read once).
bool configLida(const QString& Chave, const QString& Empresa, LeituraFiscal* Leitura,
                TZConnection* Conexao = nullptr);

}  // namespace kv::estoque

struct LeituraFiscal::Dados {
  QHash<QString, QList<kv::estoque::Registro>> consultas;  // by statement
  QHash<QString, QString> valores;                          // by statement
  QHash<QString, kv::estoque::Registro> produtos;           // by "EMPRESA|CODIGO"
  QSet<QString> codigosLidos;                               // the codes LeProdutos read
  QHash<QString, QList<kv::estoque::Registro>> tributos;    // by code, every company's rows
  std::optional<double> freteDoCabecalho;                   // set by the posting that wrote it
};
