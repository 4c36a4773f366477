#pragma once
// A conflict with another transaction (a deadlock, a lock-wait time-out, a
// cluster's certification failure at the commit) may meet any statement of a
// posting, whatever routine sends it: the posting runs again whole, once, and
// leaves exactly what a posting without the conflict leaves (its document once,
// its rows once, the stock moved once, the next number with none skipped),
// telling the user nothing it would not have told. ConflitoEmCadaComando runs the posting with the
// conflict at its first statement, then at its second, and so on to its
// commit, each time from the database as it stood before.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

namespace conflito {

struct Injetado {
  TZConnection* conexao = nullptr;
  int enviados = 0, alvo = 0;
  QStringList comandos;
};
inline Injetado injetado;

// Counts the statements the posting's connection sends in its transaction (the
// commit too); the one at alvo meets a deadlock, or a lock-wait time-out every
// other statement. With alvo 0 it notes them.
inline int noComando(TZConnection* Conexao, const QByteArray& Sql) {
  if (Conexao != injetado.conexao) return 0;
  const QByteArray comando = Sql.trimmed().toLower();
  if (comando.startsWith("start") || comando.startsWith("rollback")) return 0;
  ++injetado.enviados;
  if (injetado.alvo == 0) injetado.comandos << QString::fromUtf8(Sql);
  return injetado.enviados == injetado.alvo ? (injetado.alvo % 2 ? 1213 : 1205) : 0;
}

// The table a statement that writes names ("insert into t", "update t",
// "delete from t"), empty for a read.
inline QString tabelaEscrita(const QString& Sql) {
  static const QRegularExpression escrita(
      QStringLiteral("^\\s*(?:insert\\s+(?:ignore\\s+)?into|replace\\s+into|update|delete\\s+from)\\s+([`\\w.]+)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = escrita.match(Sql);
  return m.hasMatch() ? m.captured(1).remove(u'`').toLower() : QString();
}

// Every row of the tables, the columns the server numbers left out, without the
// activity log's notes of a run repeated.
inline QStringList foto(const QStringList& Tabelas) {
  static const QRegularExpression log(QStringLiteral("^(lg|log)[0-9]"));
  static const QRegularExpression recnoFinal(QStringLiteral("\\([0-9]+\\)$"));
  QStringList r;
  for (const QString& t : Tabelas) {
    const QString filtro = log.match(t).hasMatch() ? QStringLiteral(" where lower(operacao) not like 'lan%amento repetido'")
                                                   : QString();
    TZQuery z(&KvDb->Rede);
    z.SetParamCheck(false);
    z.SQL.Add(QStringLiteral("select * from ") + t + filtro + QStringLiteral(" order by 1"));
    z.Open();
    for (z.First(); !z.Eof(); z.Next()) {
      QStringList l{t};
      for (int i = 0; i < z.FieldCount(); ++i) {
        TField* f = z.Fields(i);
        const QString nome = f->FieldName().toLower();
        if (nome == u"recno" || nome.startsWith(QLatin1String("id_")) || f->IsNull()) continue;
        // A raw material's exit names the item's row by its recno.
        QString valor = f->AsString();
        if (nome == u"placa") valor.replace(recnoFinal, QStringLiteral("(n)"));
        l << nome + u'=' + valor;
      }
      r << l.join(u'|');
    }
  }
  return r;
}

}  // namespace conflito

// Posta runs the posting on Conexao and gives its document's number. It runs
// once to learn its statements and the tables it writes (a copy of every table
// taken before), then once without a conflict and once with the conflict at
// each statement in turn, those tables put back before each run.
inline void ConflitoEmCadaComando(Partida& p, TZConnection* Conexao, const std::function<QString()>& Posta) {
  using conflito::injetado;
  injetado = {};
  injetado.conexao = Conexao;
  DefineFalhaNaTransacao(&conflito::noComando);
  struct Desliga {
    ~Desliga() { DefineFalhaNaTransacao(nullptr); }
  } desliga;
  const QStringList todas = p.linhas(
      "select table_name from information_schema.tables where table_schema=database() and "
      "table_type='BASE TABLE' and table_name not like 'kvantes%'");
  for (const QString& t : todas) {
    p.executa("create table if not exists kvantes_" + t + " like " + t);
    p.executa("delete from kvantes_" + t);
    p.executa("insert into kvantes_" + t + " select * from " + t);
  }
  ASSERT_FALSE(Posta().isEmpty());
  // The counters too, where a number drawn before the posting moves them.
  QStringList tabelas{QStringLiteral("contador"), QStringLiteral("empresa")};
  for (const QString& c : injetado.comandos)
    if (const QString t = conflito::tabelaEscrita(c); !t.isEmpty() && !tabelas.contains(t)) tabelas << t;
  for (const QString& t : tabelas) ASSERT_TRUE(todas.contains(t)) << t.toStdString();
  const auto volta = [&] {
    for (const QString& t : tabelas) {
      p.executa("delete from " + t);
      p.executa("insert into " + t + " select * from kvantes_" + t);
    }
  };
  volta();
  const int comandos = injetado.enviados;
  ASSERT_GE(comandos, 3) << injetado.comandos.join(u'\n').toStdString();
  injetado.enviados = 0;
  injetado.alvo = -1;
  // What the user is asked or told by a posting without a conflict: the same
  // with one.
  const auto ditos = [&](const std::function<QString()>& f, QString& numero) {
    const qsizetype antes = p.roteiro.textos().size();
    numero = f();
    return p.roteiro.textos().mid(antes);
  };
  QString esperadoNumero;
  const QStringList esperadoDito = ditos(Posta, esperadoNumero);
  const QStringList esperado = conflito::foto(tabelas);
  ASSERT_EQ(injetado.enviados, comandos);
  ASSERT_FALSE(esperadoNumero.isEmpty());
  for (injetado.alvo = 1; injetado.alvo <= comandos; ++injetado.alvo) {
    SCOPED_TRACE(injetado.comandos.value(injetado.alvo - 1).left(120).toStdString());
    SCOPED_TRACE(injetado.alvo);
    volta();
    injetado.enviados = 0;
    const int repetidas = kv::teste::repeticoesPorConflito();
    QString numero;
    try {
      EXPECT_EQ(ditos(Posta, numero), esperadoDito);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "o lançamento falhou: " << e.what();
      continue;
    }
    EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidas + 1);
    EXPECT_EQ(numero, esperadoNumero);
    // The rows that differ from those of the posting without a conflict.
    const QStringList obtido = conflito::foto(tabelas);
    QStringList diferentes;
    for (const QString& l : obtido)
      if (!esperado.contains(l)) diferentes << QStringLiteral("+ ") + l;
    for (const QString& l : esperado)
      if (!obtido.contains(l)) diferentes << QStringLiteral("- ") + l;
    EXPECT_EQ(obtido.size(), esperado.size());
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join(u'\n').toStdString();
  }
}

}  // namespace kvtest
