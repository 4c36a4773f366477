#pragma once
// The fixture of the before-post rules' tests: the lookup tables' fixture with a
// screen that also records the columns selected in the detail grid, the
// company LOJA visible to the user, and a document owning the child rows.
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {

class TelaComDetalhe : public TelaTeste {
public:
  QStringList colunasDetalhe;
  void SelecionaColunaDetalhe(const QString& Campo) override { colunasDetalhe << Campo; }
};

class TabRegrasTeste : public TabelasTeste {
protected:
  void SetUp() override {
    TabelasTeste::SetUp();
    tabela.DefineTela(&telaDetalhe);
    kv::teste::semEsperasAleatorias(true);
    Variaveis->EmpresaVisivel = QStringList{QStringLiteral("LOJA")};
    tabela.EmpresasVisiveis = Variaveis->EmpresaVisivel;
    TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    const QString visiveis = NomeTabelaMaquina(QStringLiteral("tempempresav"));
    ExecutaSql(QStringLiteral("create table if not exists ") + visiveis +
                   QStringLiteral(" (recno int auto_increment primary key, descricao varchar(60))"),
               tmp);
    ExecutaSql(QStringLiteral("delete from ") + visiveis, tmp);
    visivel("LOJA");
    tabela.Dono = {QStringLiteral("77"), QStringLiteral("NFE"), QStringLiteral("D"), QStringLiteral("C")};
  }
  // Another company the user may see, registered in the group as a write
  // reads it again.
  void visivel(const char* Empresa) const {
    p.executa(QStringLiteral("insert into empresa (descricao,ativo) select %1,'S' from dual where not exists "
                             "(select 1 from empresa where descricao=%1)")
                  .arg(EntreAspas(QString::fromLatin1(Empresa))));
    ExecutaSql(QStringLiteral("insert into ") + NomeTabelaMaquina(QStringLiteral("tempempresav")) +
                   QStringLiteral(" (descricao) values (") + EntreAspas(QString::fromLatin1(Empresa)) + u')',
               EscolheConexao(&KvDb->Tmp, &KvDb->Rede));
  }
  void TearDown() override {
    kv::teste::semEsperasAleatorias(false);
    TabelasTeste::TearDown();
  }

  TelaComDetalhe telaDetalhe;
  GuardaGlobal g5{Variaveis->EmpresaVisivel};
};

}  // namespace kvtest
