#pragma once
// Whole tables through one link without holding them in memory: the rows of a
// select handed over one at a time as the server sends them, and rows written
// in batches through a prepared statement whose values are bound, never spliced
// into the text.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/KvBancoCampo.h"

class TZConnection;

namespace kv {

// A column of a result: its name, whether its values are bytes (binary
// strings and blobs) rather than text or numbers, and the field type a query
// gives it.
struct ColunaLida {
  QString Nome;
  bool Binaria = false;
  TFieldType Tipo = ftUnknown;
};

// A value read or written: no value is SQL's null.
using ValorLote = std::optional<QByteArray>;

// A row of a select as the server sent it, valid only during the call that
// receives it (nothing is copied).
struct LinhaLida {
  const char* const* Dados = nullptr;
  const unsigned long* Tamanhos = nullptr;
  int Colunas = 0;
  bool Nulo(int i) const { return Dados[i] == nullptr; }
  QByteArrayView Valor(int i) const { return {Dados[i], qsizetype(Dados[i] ? Tamanhos[i] : 0)}; }
};

// Runs the select on the connection and calls Linha for each row, in the order
// the server sends them (one consistent read under InnoDB). Colunas is called
// once before the first row. Nothing else may run on the connection until this
// returns. Raises EDatabaseError on failure; an exception thrown by a callback
// ends the read and passes on.
void PercorreSelect(TZConnection& Conexao, const QString& Sql,
                    const std::function<void(const QList<ColunaLida>& Colunas)>& Colunas,
                    const std::function<void(const LinhaLida& Linha)>& Linha);

// Inserts rows into a table's columns through server-side prepared statements,
// RowsPorLote rows a statement, or fewer when their values pass 2 MB. Table and column names are quoted as
// identifiers. Binary columns are sent as bytes, the rest as text the server
// converts. Raises EDatabaseError on failure.
class TInsercaoEmLote {
public:
  TInsercaoEmLote(TZConnection& Conexao, const QString& Tabela, const QList<ColunaLida>& Colunas,
                  int RowsPorLote = 200);
  ~TInsercaoEmLote();
  TInsercaoEmLote(const TInsercaoEmLote&) = delete;
  TInsercaoEmLote& operator=(const TInsercaoEmLote&) = delete;

  // Adds a row (one value per column); a full batch is sent.
  void Adiciona(const QList<ValorLote>& Valores);
  // Adds the next value of the row being filled, column after column (the
  // bytes are copied); a full batch is sent.
  void AdicionaCampo(QByteArrayView Valor, bool Nulo);
  // Sends the rows still waiting.
  void Conclui();
  qint64 Gravadas() const { return gravadas_; }

private:
  // The bytes of waiting rows that send them before a batch is full.
  static constexpr qsizetype kBytesPorLote = qsizetype(2) << 20;
  struct Preparado;
  void envia(int Linhas);
  TZConnection& conexao_;
  QByteArray tabela_;
  QList<ColunaLida> colunas_;
  int porLote_;
  // The waiting values: their bytes one after another, where each starts, its
  // size and whether it is null.
  QByteArray bytes_;
  std::vector<qsizetype> inicio_;
  std::vector<unsigned long> tamanho_;
  std::vector<char> nulo_;
  std::unique_ptr<Preparado> cheio_;
  qint64 gravadas_ = 0;
};

// A name quoted as an SQL identifier (`name`, backquotes doubled).
QString IdentificadorSql(const QString& Nome);

}  // namespace kv
