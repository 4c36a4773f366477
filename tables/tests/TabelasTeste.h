#pragma once
// The fixture of the lookup tables' tests: the whole schema on a test database of
// its own, the user "Ana" with the rights a test gives, and a small screen view
// for the data module (buttons by name, status panels, the selected column).
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "tables/TabDb.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

// The screen as the data module sees it: every button on unless switched off.
class TelaTeste : public TelaTabela {
public:
  QSet<QString> desligados;
  QHash<int, QString> status;
  QStringList colunasSelecionadas;
  QStringList lista;
  int cancelamentos = 0;
  bool BotaoLiberado(const QString& Botao) const override { return !desligados.contains(Botao); }
  QWidget* GradePrincipal() const override { return nullptr; }
  QWidget* GradeDetalhe() const override { return nullptr; }
  void EscreveStatus(int Painel, const QString& Texto) override { status[Painel] = Texto; }
  void CancelaEdicao() override { ++cancelamentos; }
  void SelecionaColuna(const QString& Campo) override { colunasSelecionadas << Campo; }
  QStringList ListaDaColuna(const TField*) const override { return lista; }
  void DesligaGrade() override {}
  void ReligaGrade() override {}
};

class TabelasTeste : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("NORMAL"));
    // The module works in the session of the user just logged in, with the
    // program's lists as the screen hands them.
    tabela.DefineSessao(SessaoDoPrograma());
    tabela.FigurasGrupo = Variaveis->GrupoBase.size();
    tabela.FigurasAlimentos = Variaveis->AlimentosBase.size();
    confirmaexclusao = false;
    ConcentradorModelo.clear();
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // Empties the tables a test fills (the schema seeds some of them).
  void limpa(std::initializer_list<const char*> tabelas) const {
    for (const char* t : tabelas) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  }
  // The network tables the schema defines but the start-up leaves to the screens
  // that use them (the maker's catalogues, the bank-file profiles, the profile
  // groups ...), made by their own routines.
  void criaTabelasForaDaPartida() {
    const QStringList existentes =
        linhas("select lower(table_name) from information_schema.tables where table_schema=database()");
    for (const TGenericoDb::RotinaTabela& r : TGenericoDb::RotinasTabelas())
      if (r.Banco == TGenericoDb::BancoRede && !(r.Marcas & TGenericoDb::PorMaquina) &&
          !existentes.contains(QString::fromLatin1(r.Tabela).toLower()))
        r.Executa(*p.modulo, p.rede());
  }
  // Opens the data module's generic dataset on a statement.
  void abre(const QString& sql) {
    tabela.TabGen.SQL.SetText(sql);
    ASSERT_TRUE(AbreConsulta(&tabela.TabGen, p.rede(), sql));
  }
  // Posts the dataset; the write path always ends the post silently.
  static void posta(TDataSet& d) {
    try {
      d.Post();
    } catch (const EAbort&) {
    }
  }
  static void exclui(TDataSet& d) {
    try {
      d.Delete();
    } catch (const EAbort&) {
    }
  }
  QString valor(const QString& sql) const { return p.valor(sql); }
  QStringList linhas(const QString& sql) const { return p.linhas(sql); }
  QStringList textos() const { return p.roteiro.textos(); }
  QStringList alertas() const { return p.roteiro.alertas(); }

  Partida p;
  TelaTeste tela;
  TTabela tabela{SessaoDoPrograma(), &tela};
  kvtest::GuardaLogin login_;
  GuardaGlobal g3{confirmaexclusao}, g4{ConcentradorModelo};
};

}  // namespace kvtest
