#include "db/CriadorTabelas.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

using kvschema::LeSql;

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int MaximoColunas = 600;

struct Pendente {
  QString Nome;
  QString Tipo;
  QString Tamanho;
  bool Texto = false;  // a text column that goes in as TEXT so that the row fits
};

QList<Pendente>& pendentes() {
  static QList<Pendente> lista;
  return lista;
}

struct ColunaExistente {
  QString Nome;        // lower case
  QString Tipo;        // DATA_TYPE, lower case
  qint64 Tamanho = 0;  // characters of a text column, else 0
};

struct Estrutura {
  bool Existe = false;
  QList<ColunaExistente> Colunas;
  QMap<QString, QStringList> Indices;  // lower-case name -> lower-case columns in order
  QHash<QString, int> Prefixos;        // TEXT columns -> characters an index takes of them
  // Taken from the run's picture of the database (see RetratoBanco): it only
  // tells that nothing needs doing; before any change the table is read anew.
  bool DoRetrato = false;
};

// What the last CriaArquivoSql read, kept for the IndexaSql calls that follow it.
struct Lembranca {
  TZConnection* Conexao = nullptr;
  QString Banco;
  QString Tabela;
  Estrutura E;
};
Lembranca& lembranca() {
  static Lembranca l;
  return l;
}

// A missing table a table routine declared, not made yet: it is made with its
// indexes in one statement once the routine has declared them (see
// kv::criador::Rotina).
struct IndiceAdiado {
  QString Nome;  // as declared
  bool Primaria = false;
  QStringList Colunas;  // lower case
};
struct Adiada {
  TZConnection* Conexao = nullptr;
  QString Banco;
  QString Tabela;
  QList<Pendente> Colunas;
  QList<IndiceAdiado> Indices;
};
std::optional<Adiada>& adiada() {
  static std::optional<Adiada> a;
  return a;
}
// The thread whose routine declared the table waiting (none when no table waits):
// only its own statements make the table first.
std::atomic<std::thread::id>& donoAdiada() {
  static std::atomic<std::thread::id> dono;
  return dono;
}
// Table routines running on this thread.
thread_local int rotinasAbertas = 0;

// The tables of each database (host, port and name), read once with one
// statement and kept up to date with what the creator makes and finds. A table
// the list lacks is made without reading its structure first: when it exists
// after all (made by another workstation or by a literal statement), the creation
// fails and the table is read and brought up to its declaration instead. A table
// the list holds is read, as it may have changed since.
QHash<QString, QSet<QString>>& tabelasConhecidas() {
  static QHash<QString, QSet<QString>> t;
  return t;
}

// The columns and indexes of every table of one database, read by one statement
// when a structuring run (kv::criador::Rodada) first needs them. A table the
// picture lacks does not exist; a table a statement of this thread changed the
// structure of since is "incerta" and is read on its own again.
struct RetratoBanco {
  bool Lido = false;  // false: the reading failed, every table is read on its own
  QHash<QString, Estrutura> Tabelas;
  QSet<QString> Incertas;
};
// The pictures of the structuring run open on this thread, by database (host,
// port and name); nullptr outside a run.
struct Retratos {
  QHash<QString, RetratoBanco> Bancos;
};
thread_local Retratos* retratosAbertos = nullptr;

kv::criador::ObservadorTabela& observadorTabela() {
  static kv::criador::ObservadorTabela o;
  return o;
}
kv::criador::ObservadorIndice& observadorIndice() {
  static kv::criador::ObservadorIndice o;
  return o;
}
kv::criador::Progresso& progresso() {
  static kv::criador::Progresso p;
  return p;
}

// Names of tables, columns and indexes go into statements as they are; only plain
// identifiers are accepted.
bool identificador(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
  return re.match(s).hasMatch();
}

bool ehTexto(const QString& tipo) { return tipo == u"varchar" || tipo == u"char"; }
bool ehMemo(const QString& tipo) {
  return tipo == u"tinytext" || tipo == u"text" || tipo == u"mediumtext" || tipo == u"longtext";
}
bool ehGrande(const QString& tipo) { return tipo == u"blob" || tipo == u"longblob" || tipo == u"text"; }

// The column type as it goes into a statement: "varchar(30)", "double(16,4)",
// "int", "date". Integer display widths carry no meaning and are left out unless given.
QString tipoSql(const Pendente& p) {
  if (p.Texto) return QStringLiteral("text");
  if (p.Tamanho.isEmpty()) return p.Tipo;
  if ((p.Tipo == u"int" || p.Tipo == u"integer" || p.Tipo == u"tinyint" || p.Tipo == u"smallint" ||
       p.Tipo == u"bigint") &&
      p.Tamanho.toInt() <= 0)
    return p.Tipo;
  return p.Tipo + u'(' + p.Tamanho + u')';
}

QString motor() {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z]{1,30}$"));
  return re.match(MotorTabelas).hasMatch() ? MotorTabelas : QStringLiteral("InnoDB");
}

// Structure statements run as they are, with the server's settings: nothing is set
// on the session, so a replica or another cluster node that applies the same
// statement makes the same table.
QString executaEstrutura(TZConnection* c, const QString& sql) { return kvschema::ExecutaDireto(c, sql); }

// InnoDB refuses a table whose largest possible row does not fit in half a page
// (strict mode, the server's default). The estimate follows the server's own
// count for the DYNAMIC row format of a 16 KB page: a text column of up to 255
// bytes (63 characters in utf8mb4) lives inside the row with its full width; a
// longer one, and any TEXT or BLOB, may go off the page and counts 40 bytes.
constexpr int LimiteLinhaInnoDb = 8000;     // the server's limit is 8126; room kept for the row header
constexpr int LimiteLinhaServidor = 65000;  // the server's 65535 bytes, not counting TEXT and BLOB
constexpr int BytesPorCaractere = 4;        // utf8mb4
constexpr int BytesForaDaLinha = 40;

int bytesFixos(const QString& tipo, const QString& tamanho) {
  if (tipo == u"tinyint" || tipo == u"boolean" || tipo == u"bool" || tipo == u"year") return 1;
  if (tipo == u"smallint") return 2;
  if (tipo == u"mediumint" || tipo == u"date" || tipo == u"time") return 3;
  if (tipo == u"int" || tipo == u"integer" || tipo == u"float" || tipo == u"timestamp") return 4;
  if (tipo == u"datetime") return 5;
  if (tipo == u"bigint" || tipo == u"double" || tipo == u"real") return 8;
  if (tipo == u"decimal" || tipo == u"numeric") return tamanho.section(u',', 0, 0).toInt() / 2 + 2;
  return 0;
}

// Bytes of a column counted by InnoDB's check and by the server's own limit.
struct Peso {
  int InnoDb = 0;
  int Servidor = 0;
};
Peso peso(const QString& tipo, const QString& tamanho, bool comoTexto) {
  if (comoTexto || ehMemo(tipo) || tipo.endsWith(QLatin1String("blob"))) return {BytesForaDaLinha + 1, 12};
  if (ehTexto(tipo)) {
    const int bytes = std::max(1, tamanho.toInt()) * BytesPorCaractere;
    const int comprimento = bytes > 255 ? 2 : 1;
    return {(bytes > 255 ? BytesForaDaLinha : bytes) + comprimento, bytes + comprimento};
  }
  const int b = std::max(1, bytesFixos(tipo, tamanho));
  return {b, b};
}

// The text columns of a declaration that go into the table as TEXT so that its
// row fits: the widest ones that live inside the row first (the later one of
// two equals first), until the row fits. Empty for nearly every table. The same
// declaration always gives the same columns, on every server.
QSet<QString> colunasComoTexto(const QList<Pendente>& colunas) {
  // Row header, null flags, transaction id and undo pointer, and the key.
  int innodb = 5 + (static_cast<int>(colunas.size()) + 7) / 8 + 6 + 7;
  int servidor = 1 + (static_cast<int>(colunas.size()) + 7) / 8;
  QList<int> candidatas;
  for (int i = 0; i < colunas.size(); ++i) {
    const Peso p = peso(colunas[i].Tipo, colunas[i].Tamanho, false);
    innodb += p.InnoDb;
    servidor += p.Servidor;
    if (ehTexto(colunas[i].Tipo) && colunas[i].Nome != u"recno") candidatas << i;
  }
  if (colunas.isEmpty() || colunas.first().Nome != u"recno") innodb += 6;  // the hidden row id
  QSet<QString> r;
  if (innodb <= LimiteLinhaInnoDb && servidor <= LimiteLinhaServidor) return r;
  const Peso texto = peso(QString(), QString(), true);
  auto ganho = [&](int i) {
    const Peso p = peso(colunas[i].Tipo, colunas[i].Tamanho, false);
    return std::pair{p.InnoDb - texto.InnoDb, p.Servidor - texto.Servidor};
  };
  std::stable_sort(candidatas.begin(), candidatas.end(), [&](int a, int b) {
    const auto ga = ganho(a), gb = ganho(b);
    if (ga.first != gb.first) return ga.first > gb.first;
    return a > b;
  });
  for (int i : candidatas) {
    if (innodb <= LimiteLinhaInnoDb && servidor <= LimiteLinhaServidor) break;
    const auto g = ganho(i);
    if (innodb > LimiteLinhaInnoDb ? g.first <= 0 : g.second <= 0) continue;
    innodb -= g.first;
    servidor -= g.second;
    r.insert(colunas[i].Nome);
  }
  return r;
}

QString banco(TZConnection* c) { return c->Database().toLower(); }
QString chaveBanco(TZConnection* c) {
  return c->HostName().toLower() + u'|' + QString::number(c->Port()) + u'|' + banco(c);
}

// The list of the tables of the connection's database (see tabelasConhecidas);
// nullptr when it could not be read.
const QSet<QString>* tabelasDoBanco(TZConnection* c) {
  QHash<QString, QSet<QString>>& todas = tabelasConhecidas();
  const QString chave = chaveBanco(c);
  if (const auto it = todas.constFind(chave); it != todas.constEnd()) return &*it;
  QString erro;
  const auto linhas =
      LeSql(c, QStringLiteral("select lower(table_name) from information_schema.tables where table_schema=database()"),
            &erro);
  if (!erro.isEmpty()) return nullptr;
  QSet<QString> nomes;
  for (const QStringList& l : linhas) nomes << l.value(0);
  return &*todas.insert(chave, nomes);
}

// What the creator found or made, in the list of the database when it was read.
void anotaTabela(TZConnection* c, const QString& tabela, bool existe) {
  QHash<QString, QSet<QString>>& todas = tabelasConhecidas();
  const auto it = todas.find(chaveBanco(c));
  if (it == todas.end()) return;
  if (existe) it->insert(tabela);
  else it->remove(tabela);
}

// The structure of a table from the rows of information_schema that describe it,
// each beginning at column k: "C", column, data type, characters, position; or
// "I", index, column, 0, position in the index (the index rows in order).
Estrutura estruturaDasLinhas(const QList<QStringList>& linhas, qsizetype de, qsizetype ate, int k) {
  Estrutura e;
  QList<QPair<int, ColunaExistente>> colunas;
  for (qsizetype i = de; i < ate; ++i) {
    const QStringList& l = linhas[i];
    if (l.value(k) == u"C") {
      if (ehMemo(l.value(k + 2))) e.Prefixos.insert(l.value(k + 1), 255);
      colunas.append(
          {l.value(k + 4).toInt(), ColunaExistente{l.value(k + 1), l.value(k + 2), l.value(k + 3).toLongLong()}});
    } else {
      e.Indices[l.value(k + 1)] << l.value(k + 2);
    }
  }
  std::sort(colunas.begin(), colunas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& par : colunas) e.Colunas << par.second;
  e.Existe = !e.Colunas.isEmpty();
  return e;
}

// The picture of the connection's database in the structuring run open on this
// thread, read now when the run has none yet; nullptr outside a run.
RetratoBanco* retratoDe(TZConnection* c) {
  if (!retratosAbertos) return nullptr;
  const QString chave = chaveBanco(c);
  auto it = retratosAbertos->Bancos.find(chave);
  if (it != retratosAbertos->Bancos.end()) return &*it;
  RetratoBanco r;
  QList<QStringList> linhas;
  try {
    TZQuery q(c);
    q.SQL.SetText(QStringLiteral(
        "select lower(table_name),'C',lower(column_name),lower(data_type),coalesce(character_maximum_length,0),"
        "ordinal_position from information_schema.columns where table_schema=:banco union all "
        "select lower(table_name),'I',lower(index_name),lower(column_name),0,seq_in_index from "
        "information_schema.statistics where table_schema=:banco order by 1,2,3,6"));
    q.ParamByName(QStringLiteral("banco"))->SetAsString(c->Database());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList l;
      for (int i = 0; i < 6; ++i) l << q.Fields(i)->AsString();
      linhas << l;
    }
    r.Lido = true;
  } catch (const std::exception&) {
    // Read one by one, as outside a run.
  }
  for (qsizetype de = 0; de < linhas.size();) {
    qsizetype ate = de + 1;
    while (ate < linhas.size() && linhas[ate][0] == linhas[de][0]) ++ate;
    Estrutura e = estruturaDasLinhas(linhas, de, ate, 1);
    e.DoRetrato = true;
    if (e.Existe) r.Tabelas.insert(linhas[de][0], e);
    de = ate;
  }
  return &*retratosAbertos->Bancos.insert(chave, r);
}

// Columns and indexes of a table in one read.
bool leEstrutura(TZConnection* c, const QString& tabela, Estrutura& e, QString& erro) {
  const QString nome = EntreAspas(tabela);
  const auto linhas =
      LeSql(c,
            QStringLiteral("select 'C',lower(column_name),lower(data_type),coalesce(character_maximum_length,0),"
                           "ordinal_position from information_schema.columns where table_schema=database() and "
                           "table_name=%1 union all select 'I',lower(index_name),lower(column_name),0,seq_in_index "
                           "from information_schema.statistics where table_schema=database() and table_name=%1 "
                           "order by 1,2,5")
                .arg(nome),
            &erro);
  if (!erro.isEmpty()) return false;
  e = estruturaDasLinhas(linhas, 0, linhas.size(), 0);
  anotaTabela(c, tabela, e.Existe);
  // What was just read stands in the run's picture until a statement changes it.
  if (retratosAbertos) {
    if (const auto it = retratosAbertos->Bancos.find(chaveBanco(c)); it != retratosAbertos->Bancos.end() && it->Lido) {
      it->Incertas.remove(tabela);
      if (e.Existe) {
        Estrutura r = e;
        r.DoRetrato = true;
        it->Tabelas.insert(tabela, r);
      } else {
        it->Tabelas.remove(tabela);
      }
    }
  }
  return true;
}

// What the picture of the run says of a table: true with its structure (Existe
// false when missing), false when the table must be read on its own.
bool doRetrato(RetratoBanco* r, const QString& tabela, Estrutura& e) {
  if (!r || !r->Lido || r->Incertas.contains(tabela)) return false;
  e = r->Tabelas.value(tabela);
  e.DoRetrato = true;
  return true;
}

void avisa(const QString& texto, const QString& titulo = QStringLiteral("Atenção"), int tempo = 0) {
  MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, clRed, tempo, 0, nullptr, true);
}

QString colunaSql(const Pendente& p, bool chave) {
  return chave ? QStringLiteral("recno %1 NOT NULL AUTO_INCREMENT").arg(p.Tipo)
               : p.Nome + u' ' + tipoSql(p) + QStringLiteral(" DEFAULT NULL");
}

// Runs a create statement with the engine clause; when the server refuses it, once
// more without it (an engine the server does not offer), so its default applies.
QString executaCriacao(TZConnection* c, const QString& sql) {
  const QString erro = executaEstrutura(c, sql + QStringLiteral(" ENGINE=") + motor());
  if (erro.isEmpty()) return erro;
  return executaEstrutura(c, sql).isEmpty() ? QString() : erro;
}

// A table in one statement with every column. When the server refuses that
// statement, the table is made column by column instead, so that only the columns
// the server refuses stay out, each one reported.
bool criaTabela(TZConnection* c, const QString& tabela, const QList<Pendente>& colunas) {
  const bool comChave = colunas.first().Nome == u"recno";
  QStringList partes;
  for (int i = 0; i < colunas.size(); ++i) partes << colunaSql(colunas[i], i == 0 && comChave);
  if (comChave) partes << QStringLiteral("PRIMARY KEY (recno)");
  if (executaCriacao(
          c, QStringLiteral("create table if not exists %1 (%2)").arg(tabela, partes.join(QStringLiteral(", "))))
          .isEmpty())
    return true;

  // The first column alone.
  const QString primeira =
      colunaSql(colunas.first(), comChave) + (comChave ? QStringLiteral(", PRIMARY KEY (recno)") : QString());
  QString erro = executaCriacao(c, QStringLiteral("create table if not exists %1 (%2)").arg(tabela, primeira));
  if (!erro.isEmpty()) {
    if (comChave) {
      avisa(QStringLiteral("1 - Não foi Possível Criar ") + c->HostName() + QStringLiteral("\\mysql\\data\\") +
                c->Database() + u'\\' + tabela + u' ' + CrLf + erro + CrLf + QStringLiteral(". Verifique."),
            QStringLiteral("Atenção"), 5);
    } else {
      avisa(c->Operador() + QStringLiteral(", ") + erro, QStringLiteral("Atenção (03) !!!"));
      avisa(QStringLiteral("2. Não foi Possível Criar ") + UnidadePrograma + QStringLiteral("\\mysql\\data\\") +
                c->Database() + u'\\' + tabela + u' ' + CrLf + erro + CrLf + QStringLiteral(". Verifique."),
            QStringLiteral("Atenção"), 5);
    }
    // Without the table none of the other columns can go in.
    return false;
  }
  // Then each further column.
  bool ok = true;
  for (int i = 1; i < colunas.size(); ++i) {
    erro = executaEstrutura(c, QStringLiteral("alter table %1 ADD %2").arg(tabela, colunaSql(colunas[i], false)));
    if (erro.isEmpty()) continue;
    ok = false;
    avisa(QStringLiteral("3 - Não foi Possível Criar ") + UnidadePrograma + QStringLiteral("\\mysql\\data\\") +
              c->Database() + u'\\' + tabela + CrLf + erro + CrLf + QStringLiteral(". Verifique."),
          QStringLiteral("Atenção"), 5);
  }
  return ok;
}

bool temTextoMaisLongo(TZConnection* c, const QString& tabela, const QString& coluna, qint64 tamanho) {
  QString erro;
  const auto l = LeSql(
      c, QStringLiteral("select 1 from %1 where char_length(%2)>%3 limit 0,1").arg(tabela, coluna).arg(tamanho), &erro);
  return !erro.isEmpty() || !l.isEmpty();
}

// What bringing an existing table up to its declaration takes: the key when it
// lacks recno, and each column change in the order declared. A narrowing is done
// only when no text of the column is longer than the declared size.
struct Mudanca {
  QString Sql;  // "ADD COLUMN ...", "MODIFY COLUMN ..."
  QString Coluna;
  qint64 De = 0;    // a narrowing: the column's characters now
  qint64 Para = 0;  // and the declared ones (0 when not a narrowing)
};
struct PlanoAlteracao {
  bool SemChave = false;
  QList<Mudanca> Mudancas;
  bool vazio() const { return !SemChave && Mudancas.isEmpty(); }
};
PlanoAlteracao planoAlteracao(const QList<Pendente>& colunas, const Estrutura& e) {
  QHash<QString, ColunaExistente> existentes;
  for (const ColunaExistente& ce : e.Colunas) existentes.insert(ce.Nome, ce);
  PlanoAlteracao plano;
  for (const Pendente& p : colunas) {
    const auto it = existentes.constFind(p.Nome);
    if (it == existentes.constEnd()) {
      if (p.Nome == u"recno") plano.SemChave = true;
      else plano.Mudancas << Mudanca{QStringLiteral("ADD COLUMN ") + p.Nome + u' ' + tipoSql(p), p.Nome};
      continue;
    }
    const ColunaExistente& ce = *it;
    if (p.Nome == u"recno") continue;
    if (p.Texto) {
      // A column the row has no room for inside it becomes TEXT; TEXT holds
      // whatever the narrower column held.
      if (ehTexto(ce.Tipo))
        plano.Mudancas << Mudanca{QStringLiteral("MODIFY COLUMN ") + p.Nome + QStringLiteral(" text"), p.Nome};
      continue;
    }
    if (ehTexto(p.Tipo) && ehTexto(ce.Tipo)) {
      const qint64 tamanho = p.Tamanho.toLongLong();
      if (tamanho <= 0 || tamanho == ce.Tamanho) continue;
      Mudanca m{QStringLiteral("MODIFY COLUMN ") + p.Nome + u' ' + tipoSql(p), p.Nome};
      if (tamanho < ce.Tamanho) {
        m.De = ce.Tamanho;
        m.Para = tamanho;
      }
      plano.Mudancas << m;
    } else if (ehGrande(p.Tipo) && p.Tipo != ce.Tipo && (ehTexto(ce.Tipo) || (ehMemo(ce.Tipo) && p.Tipo != u"text"))) {
      plano.Mudancas << Mudanca{QStringLiteral("MODIFY COLUMN ") + p.Nome + u' ' + p.Tipo, p.Nome};
    }
  }
  return plano;
}

bool alteraTabela(TZConnection* c, const QString& tabela, const QList<Pendente>& colunas, const Estrutura& e) {
  bool ok = true;
  const PlanoAlteracao plano = planoAlteracao(colunas, e);
  const bool semChave = plano.SemChave;
  QStringList mudancas;
  for (const Mudanca& m : plano.Mudancas) {
    if (m.Para > 0 && temTextoMaisLongo(c, tabela, m.Coluna, m.Para)) {
      // Narrowing would cut texts the table holds: the column keeps its width.
      GravaLog(QStringLiteral("Estrutura"), QStringLiteral("Coluna %1.%2 mantida com %3 caracteres: há textos mais "
                                                           "longos que %4")
                                                .arg(tabela, m.Coluna)
                                                .arg(m.De)
                                                .arg(m.Para));
      continue;
    }
    mudancas << m.Sql;
  }

  if (semChave) {
    const QString sql =
        QStringLiteral("alter table %1 ADD recno int NOT NULL AUTO_INCREMENT, ADD PRIMARY KEY (recno)").arg(tabela);
    const QString erro = executaEstrutura(c, sql);
    if (!erro.isEmpty()) {
      ok = false;
      avisa(QStringLiteral("1 - Não foi Possível Alterar a Estrutura do arquivo ") + tabela + u' ' + CrLf + erro +
            CrLf + QStringLiteral("Verifique."));
      avisa(QStringLiteral("1 -") + sql);
    }
  }
  if (mudancas.isEmpty()) return ok;

  // All changes in one statement; when the server refuses it, one by one, so each
  // refusal is reported with its own statement and the others still go through.
  if (executaEstrutura(c, QStringLiteral("alter table ") + tabela + u' ' + mudancas.join(QStringLiteral(", ")))
          .isEmpty())
    return ok;
  for (const QString& m : mudancas) {
    const QString sql = QStringLiteral("alter table ") + tabela + u' ' + m;
    const QString erro = executaEstrutura(c, sql);
    if (erro.isEmpty()) continue;
    ok = false;
    avisa(QStringLiteral("2 - Não foi Possível Alterar a Estrutura do arquivo ") + tabela + u' ' + CrLf + erro + CrLf +
          QStringLiteral(" comando Sql:") + sql + QStringLiteral(" Verifique."));
  }
  return ok;
}

Estrutura* estruturaLembrada(TZConnection* c, const QString& tabela) {
  Lembranca& l = lembranca();
  if (l.Conexao == c && l.Banco == banco(c) && l.Tabela == tabela) return &l.E;
  QString erro;
  Estrutura e;
  if (!doRetrato(retratoDe(c), tabela, e) && !leEstrutura(c, tabela, e, erro)) return nullptr;
  l = Lembranca{c, banco(c), tabela, e};
  return &l.E;
}

// The columns of an index as they go into a statement: a column that is TEXT
// takes the characters an index may hold of it.
QString colunasIndice(const IndiceAdiado& i, const Estrutura* e) {
  QStringList partes;
  for (const QString& col : i.Colunas) {
    const int prefixo = e ? e->Prefixos.value(col) : 0;
    partes << (prefixo > 0 ? QStringLiteral("%1(%2)").arg(col).arg(prefixo) : col);
  }
  return partes.join(u',');
}

// Makes one index on a table of structure e (nullptr when unknown), replacing an
// index of that name on other columns; nothing when it is already as declared. A
// failure is written to the activity log.
void aplicaIndice(TZConnection* c, const QString& tabela, const IndiceAdiado& i, Estrutura* e) {
  const QString nome = i.Primaria ? QStringLiteral("primary") : i.Nome.toLower();
  if (e && e->DoRetrato && e->Indices.value(nome) != i.Colunas) {
    // The run's picture differs: the table is read now and the index is decided
    // on what it has (keeping the prefixes of the columns declared as TEXT).
    Estrutura lida;
    QString erro;
    if (leEstrutura(c, tabela, lida, erro)) {
      for (auto it = e->Prefixos.cbegin(); it != e->Prefixos.cend(); ++it) lida.Prefixos.insert(it.key(), it.value());
      *e = lida;
    }
    e->DoRetrato = false;
  }
  const QStringList atuais = e ? e->Indices.value(nome) : QStringList();
  if (atuais == i.Colunas) return;
  QString sql;
  if (i.Primaria) sql = QStringLiteral("alter table %1 ADD Primary Key (%2)").arg(tabela, i.Nome);
  else if (atuais.isEmpty())
    sql = QStringLiteral("alter table %1 ADD INDEX %2 (%3)").arg(tabela, i.Nome, colunasIndice(i, e));
  else sql = QStringLiteral("alter table %1 DROP INDEX %2, ADD INDEX %2 (%3)").arg(tabela, i.Nome, colunasIndice(i, e));
  const QString erro = executaEstrutura(c, sql);
  if (!erro.isEmpty()) {
    GravaLog(QStringLiteral("Indexa Sql"), tabela + u' ' + sql + CrLf + erro);
    return;
  }
  if (e) e->Indices[nome] = i.Colunas;
}

// The structure of a table just made from its declaration, with its key.
Estrutura estruturaNova(const QList<Pendente>& colunas) {
  Estrutura e;
  e.Existe = true;
  if (colunas.first().Nome == u"recno") e.Indices[QStringLiteral("primary")] << QStringLiteral("recno");
  // An index on a column that went in as TEXT takes the declared width of it.
  for (const Pendente& p : colunas)
    if (p.Texto) e.Prefixos.insert(p.Nome, std::max(1, p.Tamanho.toInt()));
  return e;
}

// Makes the table that waited, in one statement with its columns, key and
// indexes. When the server refuses that statement, the table is read: one that
// exists after all is brought up to its declaration, a missing one is made as
// any other (column by column when needed, each refusal reported); then each
// index is made by a statement of its own, as on an existing table, so each
// failure is logged as before.
void criaAdiada(const Adiada& a) {
  TZConnection* c = a.Conexao;
  const QString& tabela = a.Tabela;
  const bool comChave = a.Colunas.first().Nome == u"recno";
  Estrutura e = estruturaNova(a.Colunas);
  QStringList partes;
  for (int i = 0; i < a.Colunas.size(); ++i) partes << colunaSql(a.Colunas[i], i == 0 && comChave);
  // The key, then the indexes in the order declared. A second key (or one on a
  // table keyed by recno) is asked for afterwards, where the server refuses it
  // exactly as it refuses it on an existing table.
  QList<IndiceAdiado> depois;
  for (const IndiceAdiado& i : a.Indices) {
    const QString nome = i.Primaria ? QStringLiteral("primary") : i.Nome.toLower();
    const QStringList atuais = e.Indices.value(nome);
    if (atuais == i.Colunas) continue;
    if (!atuais.isEmpty()) {
      depois << i;
      continue;
    }
    partes << (i.Primaria ? QStringLiteral("PRIMARY KEY (%1)").arg(i.Nome)
                          : QStringLiteral("INDEX %1 (%2)").arg(i.Nome, colunasIndice(i, &e)));
    e.Indices[nome] = i.Colunas;
  }
  if (comChave) partes.insert(a.Colunas.size(), QStringLiteral("PRIMARY KEY (recno)"));
  const QString erro = executaEstrutura(
      c, QStringLiteral("create table %1 (%2) ENGINE=%3").arg(tabela, partes.join(QStringLiteral(", ")), motor()));
  QList<IndiceAdiado> indices = depois;
  if (erro.isEmpty()) {
    anotaTabela(c, tabela, true);
  } else {
    indices = a.Indices;
    QString erroLeitura;
    if (leEstrutura(c, tabela, e, erroLeitura) && e.Existe) {
      alteraTabela(c, tabela, a.Colunas, e);
    } else if (criaTabela(c, tabela, a.Colunas)) {
      e = estruturaNova(a.Colunas);
      anotaTabela(c, tabela, true);
    } else if (!leEstrutura(c, tabela, e, erroLeitura)) {
      e = Estrutura();
    }
    for (const Pendente& p : a.Colunas)
      if (p.Texto) e.Prefixos.insert(p.Nome, std::max(1, p.Tamanho.toInt()));
  }
  for (const IndiceAdiado& i : indices) aplicaIndice(c, tabela, i, &e);
  lembranca() = Lembranca{c, a.Banco, tabela, e};
}

// Makes the table that waits, if this thread's routine declared it.
void concluiAdiada() {
  if (donoAdiada().load(std::memory_order_acquire) != std::this_thread::get_id()) return;
  std::optional<Adiada>& a = adiada();
  if (!a) return;
  const Adiada feita = std::move(*a);
  a.reset();
  donoAdiada().store(std::thread::id(), std::memory_order_release);
  criaAdiada(feita);
}

// Before any statement: the table that waits is made first when the statement
// comes from the thread whose routine declared it.
void antesDoComando() { concluiAdiada(); }

// The words of the start of a statement: names (lower case, without back quotes)
// and the marks "." "," "(" ";" on their own; comments are skipped.
QStringList palavrasIniciais(const QByteArray& sql, int maximo) {
  QStringList r;
  qsizetype i = 0;
  const qsizetype n = sql.size();
  auto nome = [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$' ||
           static_cast<unsigned char>(ch) >= 0x80;
  };
  while (i < n && r.size() < maximo) {
    const char ch = sql[i];
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      ++i;
    } else if (ch == '/' && i + 1 < n && sql[i + 1] == '*') {
      const qsizetype fim = sql.indexOf("*/", i + 2);
      i = fim < 0 ? n : fim + 2;
    } else if ((ch == '#') || (ch == '-' && i + 2 < n && sql[i + 1] == '-' && sql[i + 2] == ' ')) {
      const qsizetype fim = sql.indexOf('\n', i);
      i = fim < 0 ? n : fim + 1;
    } else if (ch == '`') {
      const qsizetype fim = sql.indexOf('`', i + 1);
      if (fim < 0) break;
      r << QString::fromUtf8(sql.mid(i + 1, fim - i - 1)).toLower();
      i = fim + 1;
    } else if (nome(ch)) {
      qsizetype j = i;
      while (j < n && nome(sql[j])) ++j;
      r << QString::fromUtf8(sql.mid(i, j - i)).toLower();
      i = j;
    } else {
      r << QString(QLatin1Char(ch));
      ++i;
    }
  }
  return r;
}

// Which tables a statement changes the structure of.
struct MudancaEstrutura {
  enum Alcance { Nenhuma, Tabelas, Tudo } Tipo = Nenhuma;
  QStringList Apagadas;  // "drop table": unqualified names
  QStringList Mudadas;   // other changes, and tables dropped in a database named
};
MudancaEstrutura mudancaEstrutura(const QByteArray& sql) {
  MudancaEstrutura m;
  // Plain reads and writes are told apart by their first letter.
  qsizetype k = 0;
  while (k < sql.size() && (sql[k] == ' ' || sql[k] == '\t' || sql[k] == '\r' || sql[k] == '\n')) ++k;
  if (k >= sql.size() || !std::strchr("aAcCdDrR/#-", sql[k])) return m;
  const QString verbo = palavrasIniciais(sql, 1).value(0);
  if (verbo != u"alter" && verbo != u"create" && verbo != u"drop" && verbo != u"rename") return m;
  const QStringList w = palavrasIniciais(sql, 4096);
  qsizetype i = 1;
  auto pula = [&](std::initializer_list<const char16_t*> palavras) {
    for (bool achou = true; achou && i < w.size();) {
      achou = false;
      for (const char16_t* p : palavras)
        if (w[i] == QStringView(p)) {
          ++i;
          achou = true;
          break;
        }
    }
  };
  // A name, perhaps qualified by its database; false when there is none.
  auto leNome = [&](bool apaga) {
    if (i >= w.size() || !identificador(w[i])) return false;
    if (i + 2 < w.size() && w[i + 1] == u"." && identificador(w[i + 2])) {
      m.Mudadas << w[i + 2];
      i += 3;
    } else {
      (apaga ? m.Apagadas : m.Mudadas) << w[i];
      ++i;
    }
    return true;
  };
  auto leLista = [&](bool apaga) {
    bool ok = leNome(apaga);
    while (ok && i < w.size() && w[i] == u",") {
      ++i;
      ok = leNome(apaga);
    }
    return ok;
  };
  pula({u"or", u"replace", u"online", u"ignore", u"temporary", u"unique", u"fulltext", u"spatial"});
  const QString objeto = i < w.size() ? w[i++] : QString();
  bool ok = false;
  if (objeto == u"table" || objeto == u"tables") {
    pula({u"if", u"not", u"exists"});
    if (verbo == u"rename") {
      ok = leNome(false);
      while (ok && i < w.size() && w[i] == u"to") {
        ++i;
        ok = leNome(false);
        if (!ok || i >= w.size() || w[i] != u",") break;
        ++i;
        ok = leNome(false);
      }
    } else {
      ok = verbo == u"drop" ? leLista(true) : leNome(false);
    }
  } else if (objeto == u"index" || objeto == u"key") {
    pula({u"if", u"not", u"exists"});
    if (i < w.size()) ++i;  // the index's name
    pula({u"using", u"btree", u"hash", u"online", u"lock", u"algorithm"});
    if (i < w.size() && w[i] == u"on") {
      ++i;
      ok = leNome(false);
    }
  } else if (objeto == u"view") {
    pula({u"if", u"not", u"exists"});
    ok = verbo == u"drop" ? leLista(false) : leNome(false);
  } else if (objeto == u"trigger" || objeto == u"procedure" || objeto == u"function" || objeto == u"event" ||
             objeto == u"user" || objeto == u"role" || objeto == u"server") {
    return m;  // no table's columns or indexes change
  }
  m.Tipo = ok ? MudancaEstrutura::Tabelas : MudancaEstrutura::Tudo;
  return m;
}

// Before each statement of this thread during a structuring run: the tables whose
// structure it changes leave the run's pictures (of every database, but a table
// dropped by its plain name is known missing from the connection's), so that the
// next use reads them again. A statement whose tables cannot be told drops the
// pictures whole, to be read again.
void comandoEnviado(TZConnection* c, const QByteArray& sql) {
  if (!retratosAbertos || retratosAbertos->Bancos.isEmpty()) return;
  const MudancaEstrutura m = mudancaEstrutura(sql);
  if (m.Tipo == MudancaEstrutura::Nenhuma) return;
  if (m.Tipo == MudancaEstrutura::Tudo) {
    retratosAbertos->Bancos.clear();
    return;
  }
  const QString chave = chaveBanco(c);
  for (auto it = retratosAbertos->Bancos.begin(); it != retratosAbertos->Bancos.end(); ++it) {
    const bool deste = it.key() == chave;
    for (const QString& t : m.Mudadas) {
      it->Tabelas.remove(t);
      it->Incertas.insert(t);
    }
    for (const QString& t : m.Apagadas) {
      if (!deste) continue;
      it->Tabelas.remove(t);
      it->Incertas.remove(t);
    }
  }
}

}  // namespace

void DefineCampo(QAnyStringView Nome, QAnyStringView Tipo, QAnyStringView Tamanho, QAnyStringView Reinicia,
                 QAnyStringView) {
  if (Reinicia.toString().compare(QLatin1String("s"), Qt::CaseInsensitive) == 0) LimpaDefinicao();
  QList<Pendente>& lista = pendentes();
  if (lista.size() >= MaximoColunas) return;
  lista.append(Pendente{Nome.toString().toLower(), Tipo.toString().toLower(), Tamanho.toString()});
}

void LimpaDefinicao() { pendentes().clear(); }

TZConnection* ConexaoDaChave(const QString& Chave, TZConnection* Conexao) {
  TKvDb* m = kvrede::modulo();
  if (!m) return Conexao;
  const QString chave = Chave.toLower();
  // A module's own workstation database, chosen by its caller (already its Rede
  // in cloud mode).
  if (Conexao && chave != u"rede") return Conexao;
  if (!ChaveHalvani.isEmpty()) return &m->Rede;
  if (chave == u"rede") return Conexao ? Conexao : &m->Rede;
  if (chave == u"tmp") return EscolheConexao(&m->Tmp, &m->Rede);
  return EscolheConexao(&m->Local, &m->Rede);
}

bool CriaArquivoSql(const QString& Chave, const QString& Tabela, TZConnection* Conexao) {
  QList<Pendente> colunas = pendentes();
  LimpaDefinicao();
  const QSet<QString> comoTexto = colunasComoTexto(colunas);
  for (Pendente& p : colunas) p.Texto = comoTexto.contains(p.Nome);
  const QString tabela = Tabela.toLower();
  TZConnection* c = ConexaoDaChave(Chave, Conexao);
  if (!c || colunas.isEmpty()) return false;

  bool nomesValidos = identificador(tabela);
  for (const Pendente& p : colunas) nomesValidos = nomesValidos && identificador(p.Nome);
  if (!nomesValidos) {
    avisa(c->Operador() + QStringLiteral(", a definição da tabela ") + Tabela +
          QStringLiteral(" tem nomes inválidos e não foi criada !!!"));
    return false;
  }

  if (observadorTabela()) {
    kv::criador::Tabela t{banco(c), tabela, {}};
    for (const Pendente& p : colunas) t.Colunas << kv::criador::Coluna{p.Nome, p.Tipo, p.Tamanho, p.Texto};
    observadorTabela()(t);
  }

  // A table still waiting goes first.
  concluiAdiada();
  // Inside a table routine a table the database's list lacks is not read; inside
  // a structuring run the run's picture of the database stands for the reading
  // as long as the table needs nothing: a change is decided on a new reading.
  const bool adia = rotinasAbertas > 0 && donoAdiada().load(std::memory_order_acquire) == std::thread::id();
  RetratoBanco* retrato = adia ? retratoDe(c) : nullptr;
  Estrutura e;
  bool le;
  if (doRetrato(retrato, tabela, e)) {
    le = e.Existe && !planoAlteracao(colunas, e).vazio();
  } else if (retrato && retrato->Lido) {
    le = true;  // changed since the picture
  } else {
    const QSet<QString>* lista = adia ? tabelasDoBanco(c) : nullptr;
    le = !lista || lista->contains(tabela);
  }
  QString erro;
  if (le && !leEstrutura(c, tabela, e, erro)) {
    lembranca() = Lembranca();
    avisa(c->Operador() + QStringLiteral(", não foi possível analisar a tabela ") + tabela + CrLf + erro);
    return false;
  }
  bool ok;
  if (!e.Existe) {
    if (progresso()) progresso()(QStringLiteral("Criando agora ") + tabela, true);
    // Made with the indexes the routine declares next (see kv::criador::Rotina),
    // unless another thread's routine has a table waiting.
    std::thread::id nenhum;
    if (adia && donoAdiada().compare_exchange_strong(nenhum, std::this_thread::get_id())) {
      lembranca() = Lembranca();
      adiada() = Adiada{c, banco(c), tabela, colunas, {}};
      return true;
    }
    ok = criaTabela(c, tabela, colunas);
    if (ok) {
      // What was just made: the declared columns and, with a key, its primary index.
      e = estruturaNova(colunas);
      anotaTabela(c, tabela, true);
    } else if (!leEstrutura(c, tabela, e, erro)) {
      e = Estrutura();
    }
  } else {
    if (progresso()) progresso()(QStringLiteral("Analisando agora ") + tabela, false);
    ok = alteraTabela(c, tabela, colunas, e);
  }
  // An index on a column that went in as TEXT takes the declared width of it.
  for (const Pendente& p : colunas)
    if (p.Texto) e.Prefixos.insert(p.Nome, std::max(1, p.Tamanho.toInt()));
  lembranca() = Lembranca{c, banco(c), tabela, e};
  return ok;
}

void IndexaSql(const QString& Chave, const QString& Tabela, const QString& Indice, const QString& Colunas,
               TZConnection* Conexao) {
  const QString tabela = Tabela.toLower();
  TZConnection* c = ConexaoDaChave(Chave, Conexao);
  if (!c) return;
  if (observadorIndice()) observadorIndice()(kv::criador::Indice{banco(c), tabela, Indice, Colunas});

  IndiceAdiado indice{Indice, Colunas.trimmed().compare(QLatin1String("primary"), Qt::CaseInsensitive) == 0, {}};
  if (indice.Primaria) {
    indice.Colunas << Indice.toLower();
  } else {
    for (const QString& col : Colunas.split(u',', Qt::SkipEmptyParts)) indice.Colunas << col.trimmed().toLower();
  }
  bool validos = identificador(tabela) && identificador(Indice) && !indice.Colunas.isEmpty();
  for (const QString& col : indice.Colunas) validos = validos && identificador(col);
  if (!validos) {
    GravaLog(QStringLiteral("Indexa Sql"), tabela + QStringLiteral(" índice inválido: ") + Indice + u' ' + Colunas);
    return;
  }

  // An index of the table that waits goes into the statement that makes it; one
  // declared again under the same name replaces the earlier one.
  std::optional<Adiada>& a = adiada();
  if (donoAdiada().load(std::memory_order_acquire) == std::this_thread::get_id() && a && a->Conexao == c &&
      a->Banco == banco(c) && a->Tabela == tabela) {
    const QString nome = indice.Primaria ? QStringLiteral("primary") : Indice.toLower();
    for (qsizetype k = 0; k < a->Indices.size(); ++k) {
      const IndiceAdiado& j = a->Indices[k];
      if ((j.Primaria ? QStringLiteral("primary") : j.Nome.toLower()) != nome) continue;
      if (j.Colunas == indice.Colunas) return;
      a->Indices.remove(k);
      break;
    }
    a->Indices << indice;
    return;
  }
  concluiAdiada();
  aplicaIndice(c, tabela, indice, estruturaLembrada(c, tabela));
}

int ExisteCampo(TZConnection* Conexao, const QString& Tabela, const QString& Coluna) {
  TZConnection* c = Conexao ? Conexao : ConexaoDaChave(QStringLiteral("rede"));
  // Only names go into the probe (a table may be named with its database; "*"
  // asks for the table alone): anything else is refused unread.
  const bool tabelaValida =
      identificador(Tabela) || (Tabela.count(u'.') == 1 && identificador(Tabela.section(u'.', 0, 0)) &&
                                identificador(Tabela.section(u'.', 1, 1)));
  if (!c || !tabelaValida || (Coluna != u"*" && !identificador(Coluna))) return 1;
  QString erro;
  LeSql(c, QStringLiteral("select %1 from %2 limit 0,1").arg(Coluna, Tabela), &erro);
  if (erro.isEmpty()) return 2;
  return erro.toLower().contains(QLatin1String("t exist")) ? 0 : 1;
}

bool TipoColunaConfere(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, const QString& Prefixo) {
  TZConnection* c = Conexao ? Conexao : ConexaoDaChave(QStringLiteral("rede"));
  if (!c || !identificador(Tabela)) return false;
  QString erro;
  const auto l = LeSql(c,
                       QStringLiteral("SHOW COLUMNS FROM %1 WHERE field=%2 and Type like %3")
                           .arg(Tabela, EntreAspas(Coluna), EntreAspas(Prefixo + u'%')),
                       &erro);
  return erro.isEmpty() && !l.isEmpty();
}

bool AlteraTipoColuna(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, const QString& Tipo) {
  TZConnection* c = Conexao ? Conexao : ConexaoDaChave(QStringLiteral("rede"));
  if (!c || !identificador(Tabela) || !identificador(Coluna)) return false;
  QString erro;
  const auto l = LeSql(c,
                       QStringLiteral("select lower(column_type) from information_schema.columns where "
                                      "table_schema=database() and table_name=%1 and column_name=%2")
                           .arg(EntreAspas(Tabela.toLower()), EntreAspas(Coluna)),
                       &erro);
  if (!erro.isEmpty() || l.isEmpty()) return false;
  auto normal = [](QString s) { return s.remove(u' ').toLower(); };
  if (normal(l.first().value(0)) == normal(Tipo)) return true;
  const QString sql = QStringLiteral("alter table %1 CHANGE %2 %2 %3").arg(Tabela.toLower(), Coluna, Tipo);
  erro = executaEstrutura(c, sql);
  if (erro.isEmpty()) return true;
  GravaLog(QStringLiteral("Executa Sql Rede"), sql + CrLf + erro);
  return false;
}

bool CriaBancoDados(TZConnection* Modelo, const QString& Banco) {
  if (!Modelo) return false;
  if (!identificador(Banco) || !identificador(Banco + QStringLiteral("tmp"))) {
    avisa(Modelo->Operador() + QStringLiteral(", o nome do banco de dados ") + Banco + QStringLiteral(" não é válido !!!"));
    return false;
  }
  TZConnection servidor(QStringLiteral("CriaBanco"));
  servidor.Assign(*Modelo);
  servidor.SetDatabase(QString());
  for (const QString& nome : QStringList{Banco, Banco + QStringLiteral("tmp")}) {
    const QString erro =
        kvschema::ExecutaDireto(&servidor, QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 "
                                                          "COLLATE utf8mb4_unicode_ci")
                                               .arg(nome));
    if (!erro.isEmpty()) {
      avisa(Modelo->Operador() + QStringLiteral(", não foi possível criar o banco de dados ") + nome + CrLf + erro);
      servidor.Disconnect();
      return false;
    }
  }
  servidor.Disconnect();
  return true;
}

bool CriaTabelaComo(TZConnection* Conexao, const QString& Nova, const QString& Modelo, QString* Erro) {
  QString erro;
  if (!Conexao || !identificador(Nova) || !identificador(Modelo)) {
    erro = QStringLiteral("nome de tabela inválido");
  } else {
    const auto l = LeSql(Conexao, QStringLiteral("show create table ") + Modelo.toLower(), &erro);
    QString ddl = l.isEmpty() ? QString() : l.first().value(1);
    static const QRegularExpression cabeca(QStringLiteral("^CREATE TABLE `[^`]+`"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression contador(QStringLiteral(" AUTO_INCREMENT=\\d+"));
    if (erro.isEmpty() && !cabeca.match(ddl).hasMatch())
      erro = QStringLiteral("estrutura de ") + Modelo + QStringLiteral(" ilegível");
    if (erro.isEmpty()) {
      ddl.replace(cabeca, QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`").arg(Nova.toLower()));
      ddl.remove(contador);
      erro = executaEstrutura(Conexao, ddl);
    }
  }
  if (Erro) *Erro = erro;
  return erro.isEmpty();
}

QString NomeTabelaMaquina(const QString& Prefixo) {
  const QString numero = NumeroDestaEstacao().trimmed().toLower();
  return Prefixo.toLower() + (numero.isEmpty() ? QStringLiteral("a0") : numero);
}

namespace kv::criador {

void defineObservadores(ObservadorTabela Tabelas, ObservadorIndice Indices) {
  observadorTabela() = std::move(Tabelas);
  observadorIndice() = std::move(Indices);
}

void defineProgresso(Progresso p) { progresso() = std::move(p); }

Rotina::Rotina() : excecoes_(std::uncaught_exceptions()) {
  static const bool instalado = (DefineAntesDoComando(&antesDoComando), DefineComandoEnviado(&comandoEnviado), true);
  (void)instalado;
  ++rotinasAbertas;
}

Rotina::~Rotina() noexcept(false) {
  --rotinasAbertas;
  if (std::uncaught_exceptions() == excecoes_) {
    concluiAdiada();
    return;
  }
  // Leaving by an error: the table is still made, and the error goes on.
  try {
    concluiAdiada();
  } catch (...) {
  }
}

}  // namespace kv::criador

namespace kv::criador {

Rodada::Rodada() : dona_(!retratosAbertos) {
  if (dona_) retratosAbertos = new Retratos;
}

Rodada::~Rodada() noexcept(false) {
  if (!dona_) return;
  delete retratosAbertos;
  retratosAbertos = nullptr;
}

}  // namespace kv::criador
