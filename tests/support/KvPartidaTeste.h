#pragma once
// The start of the program against a database of a test's own: the connection
// module, the schema module and the global values of the workstation, with the
// user's dialogs scripted and recorded.
#include <QStringList>
#include <memory>

#include "db/GenericoDb.h"
#include "db/ManutencaoInicial.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvAmbienteBanco.h"

namespace kvtest {

// Columns and indexes of both databases of a test ("banco|tabela|..."), the
// activity log left out.
QStringList EstruturaBancos(const AmbienteBanco& amb);
// "banco|tabela|rows" of every table of both databases but the activity log.
QStringList ContagensBancos(const AmbienteBanco& amb);
// Rows of the activity log that record a failing statement.
QStringList FalhasNoLog(const AmbienteBanco& amb);

// The services of the program's own values (the network option catalogue, the
// workstation number) as the start-up installs them into the schema module, and
// a module made with them.
void InstalaValoresDoPrograma(TGenericoDb& Modulo);
std::unique_ptr<TGenericoDb> ModuloDoPrograma();

// The program's catalogues, as the start-up hands them to its maintenance.
CatalogosDaManutencao CatalogosDoPrograma();

class Partida {
public:
  explicit Partida(bool carrega = true);
  // On the database of the test that started this process (a till of its own):
  // its connections open straight on it, nothing is copied or made.
  explicit Partida(const BancoExistente& existente, bool carrega = true);
  ~Partida();

  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  std::unique_ptr<TGenericoDb> modulo;

  TZConnection* rede() { return &amb.db().Rede; }
  // The schema module's start-up checks followed by the start-up maintenance of
  // the given version; the maintenance's result.
  bool inicia(const QString& versao = QStringLiteral("4.95.0-301"));
  // The same start over a copy of the whole schema, for the tests that need it
  // without testing how it is made. The first test of a run to ask makes the copy
  // by a real start and keeps its databases on the test server as the template;
  // the others copy the template, over which the start of the same version only
  // reads its settings. Not on an existing database, which is another test's.
  bool iniciaDoModelo();
  // Drops both databases of the test, as on a server that never held them.
  void apagaBancos() const;
  // Columns and indexes of both databases ("banco|tabela|..."), the activity log
  // left out, and the rows of every table.
  QStringList estrutura() const { return EstruturaBancos(amb); }
  QStringList contagens() const { return ContagensBancos(amb); }
  QStringList falhasNoLog() const { return FalhasNoLog(amb); }
  QString valor(const QString& sql) const { return amb.valor(sql); }
  QStringList linhas(const QString& sql) const { return amb.linhas(sql); }
  // Runs a statement on the test's shop database.
  void executa(const QString& sql) const;
  // The company a workstation works for, as a shop has it: registered (active,
  // unless the row says otherwise) and among the logged user's companies of the
  // workstation (Maquina), which the till screens check when they open.
  void registraEmpresa(const QString& Empresa, const QString& Maquina = QStringLiteral("a0")) const;
};

}  // namespace kvtest
