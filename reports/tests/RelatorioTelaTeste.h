#pragma once
// Fixture of the report windows' tests: a program folder and database of the
// test's own, two file targets as the program's printers (no CUPS), the dialogs
// scripted, and a listing of 2,000 rows in five groups.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "platform/KvBanco.h"
#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvLoginTeste.h"

class TelaRelatorio : public ::testing::Test {
protected:
  void SetUp() override {
    kv::rel::InstalaSaidaRelatorio();
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos(
        {{QStringLiteral("ARQUIVO A"), kv::impressao::TipoImpressora::Arquivo, alvo(QStringLiteral("a"))},
         {QStringLiteral("ARQUIVO B"), kv::impressao::TipoImpressora::Arquivo, alvo(QStringLiteral("b"))}});
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(0);
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    VersaoPrograma = QStringLiteral("4.95.0.301");
    Variaveis->ListaConfigLocal.clear();
    if (!amb.db().Rede.Connected()) amb.db().Rede.Connect();
    exec(
        QStringLiteral("create table cfblob (recno int auto_increment primary key, nome varchar(60), status char(1))"));
    exec(QStringLiteral(
        "create table lista (recno int auto_increment primary key, codigo varchar(10), descricao varchar(60),"
        " grupo varchar(20), data date, hora varchar(8), valor decimal(12,2), qtde decimal(12,3), obs text)"));
    exec(QStringLiteral(
        "insert into lista (codigo, descricao, grupo, data, hora, valor, qtde, obs)"
        " select lpad(seq, 5, '0'), concat('Produto número ', seq), concat('Grupo ', char(65 + seq % 5)),"
        " date_add('2024-01-01', interval seq % 300 day), '08:15:00', round(seq * 1.25, 2), seq / 8, ''"
        " from seq_1_to_2000"));
  }
  void TearDown() override { kv::impressao::DefineAlvos({}); }

  void exec(const QString& sql) { amb.db().Rede.ExecuteDirect(sql); }

  // The file target of a printer: <temp>/<nome>/relatorio.pdf.
  QString alvo(const QString& nome) { return dir.filePath(nome + QStringLiteral("/relatorio.pdf")); }
  // The jobs a file target received, in order.
  QStringList trabalhos(const QString& nome) {
    QStringList l;
    for (const QString& f : QDir(dir.filePath(nome)).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
      l << dir.filePath(nome + QLatin1Char('/') + f);
    return l;
  }

  QTemporaryDir dir;
  kvtest::AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  TZQuery q{&amb.db().Rede};
  TDataSource ds{&q};
};

// With the environment variable KV_CAPTURA_TELAS set to a folder, saves the
// window as <folder>/<nome>.png, to look at the screens (run under Xvfb with
// QT_QPA_PLATFORM=xcb).
inline void capturaTela(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Texts of the items of an element on a page set, in order.
inline QStringList textosDe(const kv::rel::Paginas& p, const QString& elemento, int pagina = 0) {
  QStringList l;
  for (int n = 0; n < p.Quantidade(); ++n) {
    if (pagina && n + 1 != pagina) continue;
    for (const auto& i : p.Lista[static_cast<size_t>(n)].Itens)
      if (i.Elemento == elemento && i.Tipo == kv::rel::TipoItem::Texto) l << i.Texto;
  }
  return l;
}

inline const kv::rel::Item* itemDe(const kv::rel::Paginas& p, const QString& elemento, int pagina = 1) {
  for (const auto& i : p.Lista.at(static_cast<size_t>(pagina - 1)).Itens)
    if (i.Elemento == elemento) return &i;
  return nullptr;
}
