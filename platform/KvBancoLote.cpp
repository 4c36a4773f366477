/*
 * Reads a select row by row and writes rows in batches, so that a table can be copied without
 * being held whole. Values added to a TInsercaoEmLote gather in one byte buffer with parallel
 * lists of start, size and null mark, until a full batch or enough bytes make envia() bind and
 * execute them. Conclui() has to be called at the end, since the destructor does not send what is
 * waiting.
 */
#include "platform/KvBancoLote.h"

#include <mysql.h>

#include <vector>

#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoCorte.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoInterno.h"

namespace kv {

namespace {

// Character set 63 is the server's binary one, but numbers and dates report it too; hence the type
// is tested as well, and just strings and blobs count as bytes.
bool colunaBinariaLote(const MYSQL_FIELD& f) {
  if (f.type == MYSQL_TYPE_BIT) return true;
  if (f.charsetnr != 63) return false;
  switch (f.type) {
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Doubling the backquotes keeps a name in one piece: a`b becomes `a``b`.
QString IdentificadorSql(const QString& Nome) {
  QString n = Nome;
  n.replace(u'`', QStringLiteral("``"));
  return u'`' + n + u'`';
}

void PercorreSelect(TZConnection& Conexao, const QString& Sql,
                    const std::function<void(const QList<ColunaLida>&)>& Colunas,
                    const std::function<void(const LinhaLida&)>& Linha) {
  const QByteArray q = Sql.toUtf8();
  MYSQL* c = Conexao.handle();
  AvisaComandoEnviado(&Conexao, q);
  if (mysql_real_query(c, q.constData(), static_cast<unsigned long>(q.size())) != 0) Conexao.raiseLastError();
  MYSQL_RES* res = mysql_use_result(c);
  if (!res) {
    // No result although columns were expected is a failure; no columns at all means the statement
    // was not a select.
    if (mysql_field_count(c) != 0) Conexao.raiseLastError();
    throw EDatabaseError(QStringLiteral("A instrução não retornou registros"));
  }
  // Freed by a destructor so that a throwing callback also leaves the link ready for its next
  // command.
  struct Libera {
    MYSQL_RES* r;
    ~Libera() { mysql_free_result(r); }  // reads off what is left of the rows
  } libera{res};
  const unsigned int n = mysql_num_fields(res);
  const MYSQL_FIELD* campos = mysql_fetch_fields(res);
  QList<ColunaLida> colunas;
  for (unsigned int i = 0; i < n; ++i)
    colunas.append({QString::fromUtf8(campos[i].name, static_cast<qsizetype>(campos[i].name_length)),
                    colunaBinariaLote(campos[i]), kvbanco::tipoDaColuna(campos[i])});
  if (Colunas) Colunas(colunas);
  LinhaLida linha;
  linha.Colunas = int(n);
  while (MYSQL_ROW row = mysql_fetch_row(res)) {
    linha.Dados = row;
    linha.Tamanhos = mysql_fetch_lengths(res);
    Linha(linha);
  }
  // mysql_fetch_row returns null both at the end of the rows and on a broken read; the error
  // number tells them apart.
  if (mysql_errno(c) != 0) Conexao.raiseLastError();
}

struct TInsercaoEmLote::Preparado {
  MYSQL_STMT* stmt = nullptr;
  int linhas = 0;
  QByteArray sql;
  ~Preparado() {
    if (stmt) mysql_stmt_close(stmt);
  }
};

namespace {

// Statement failures are kept on the statement handle, so code and text are read from there and
// not from the connection.
[[noreturn]] void erroDoComandoLote(MYSQL_STMT* s) {
  throw EDatabaseError::fromServer(static_cast<int>(mysql_stmt_errno(s)), QString::fromUtf8(mysql_stmt_error(s)));
}

}  // namespace

// The rows per statement are cut so that placeholders stay within 60,000: 400 columns allow 150
// rows even if 200 were asked, while 8 columns keep the 200. The inner max avoids dividing by zero
// when there are no columns, the outer one keeps at least one row.
TInsercaoEmLote::TInsercaoEmLote(TZConnection& Conexao, const QString& Tabela, const QList<ColunaLida>& Colunas,
                                 int RowsPorLote)
    : conexao_(Conexao), tabela_(IdentificadorSql(Tabela).toUtf8()), colunas_(Colunas),
      // A statement holds at most 65,535 placeholders.
      porLote_(std::max(1, std::min(RowsPorLote, 60000 / std::max<int>(1, int(Colunas.size()))))) {}

TInsercaoEmLote::~TInsercaoEmLote() = default;

// A list shorter than the columns is completed with nulls, because value(i) past the end gives an
// empty optional; extra values are ignored.
void TInsercaoEmLote::Adiciona(const QList<ValorLote>& Valores) {
  for (qsizetype i = 0; i < colunas_.size(); ++i) {
    const ValorLote v = Valores.value(i);
    AdicionaCampo(v ? QByteArrayView(*v) : QByteArrayView(), !v);
  }
}

void TInsercaoEmLote::AdicionaCampo(QByteArrayView Valor, bool Nulo) {
  // A start offset is stored and not a pointer, as bytes_ may move in memory while it grows.
  inicio_.push_back(bytes_.size());
  tamanho_.push_back(static_cast<unsigned long>(Nulo ? 0 : Valor.size()));
  nulo_.push_back(Nulo ? 1 : 0);
  if (!Nulo) bytes_.append(Valor);
  const qsizetype valores = qsizetype(nulo_.size());
  // With 3 columns and 200 rows the 600th value sends the batch. Without columns this test is true
  // at once and envia() returns, so the remainder below is never taken by zero.
  if (valores >= qsizetype(porLote_) * colunas_.size()) {
    envia(porLote_);
  } else if (bytes_.size() >= kBytesPorLote && valores % colunas_.size() == 0) {
    // Large rows (pictures) go in fewer to a statement: a statement beyond the
    // server's packet would be refused, or end the connection.
    envia(int(valores / colunas_.size()));
  }
}

void TInsercaoEmLote::Conclui() {
  // Whole rows are counted: 7 values over 3 columns send 2 rows, so a row must be filled before
  // this call.
  if (!colunas_.isEmpty() && !nulo_.empty()) envia(int(qsizetype(nulo_.size()) / colunas_.size()));
}

void TInsercaoEmLote::envia(int Linhas) {
  if (colunas_.isEmpty() || Linhas <= 0) return;
  const qsizetype nc = colunas_.size();
  // The statement of a full batch is kept; a shorter last batch has its own.
  std::unique_ptr<Preparado> avulso;
  Preparado* p = cheio_.get();
  // The kept statement serves just its own row count, because the placeholders are part of its
  // text.
  if (!p || p->linhas != Linhas) {
    QByteArray sql = "insert into " + tabela_ + " (";
    for (qsizetype i = 0; i < nc; ++i) sql += (i ? "," : "") + IdentificadorSql(colunas_[i].Nome).toUtf8();
    QByteArray linha = "(";
    for (qsizetype i = 0; i < nc; ++i) linha += i ? ",?" : "?";
    linha += ')';
    sql += ") values ";
    for (int l = 0; l < Linhas; ++l) sql += (l ? "," : "") + linha;
    auto novo = std::make_unique<Preparado>();
    novo->linhas = Linhas;
    novo->sql = sql;
    novo->stmt = mysql_stmt_init(conexao_.handle());
    if (!novo->stmt) conexao_.raiseLastError();
    AvisaComandoEnviado(&conexao_, sql);
    if (mysql_stmt_prepare(novo->stmt, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
      erroDoComandoLote(novo->stmt);
    // The pointer stays good after the move below, which changes the owner and not the object;
    // avulso closes its statement when this call ends.
    p = novo.get();
    if (Linhas == porLote_)
      cheio_ = std::move(novo);
    else
      avulso = std::move(novo);
  }
  const size_t total = size_t(Linhas) * size_t(nc);
  // The binds point into nulos, bytes_ and tamanho_, so none of these may change until the
  // statement has been executed.
  std::vector<MYSQL_BIND> binds(total);
  std::vector<my_bool> nulos(nulo_.begin(), nulo_.begin() + qsizetype(total));
  char* dados = bytes_.data();
  for (size_t i = 0; i < total; ++i) {
    MYSQL_BIND& b = binds[i];
    b = MYSQL_BIND{};
    b.buffer_type = colunas_[qsizetype(i) % nc].Binaria ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
    b.is_null = &nulos[i];
    b.buffer = dados + inicio_[i];
    b.buffer_length = tamanho_[i];
    b.length = &tamanho_[i];
  }
  if (mysql_stmt_bind_param(p->stmt, binds.data()) != 0) erroDoComandoLote(p->stmt);
  kvbanco::GravacaoConferida gravacao(conexao_, p->sql);
  if (mysql_stmt_execute(p->stmt) != 0) erroDoComandoLote(p->stmt);
  gravacao.Conclui(static_cast<int>(mysql_stmt_warning_count(p->stmt)));
  // Counted after the execute and the check of its warnings; if either throws, the count and the
  // waiting values stay as they were.
  gravadas_ += Linhas;
  // Only whole batches are sent, so nothing is left waiting after one.
  bytes_.resize(0);
  inicio_.clear();
  tamanho_.clear();
  nulo_.clear();
}

}  // namespace kv
