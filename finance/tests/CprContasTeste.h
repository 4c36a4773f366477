#pragma once
// The fixture of the accounts screen's tests: the whole schema on a test
// database of its own, the server's clock at 15/06/2026 10:00, the user "ANA"
// with the rights of the accounts screen, the companies LOJA and FILIAL, a few
// customers, and a view of the screen for the data module.
#include <gtest/gtest.h>

#include <QHash>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/KvConnect.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/SessaoFinanceiro.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {

// What the data module sees of the screen.
class TelaContasTeste : public TelaContas {
public:
  QHash<int, QString> status;
  QString dicaRateio, dicaDistribuir;
  bool verDoc = false, grade = true, incluir = false, semLote = false, primeiros50 = false;
  int focos = 0;
  void EscreveStatus(int Painel, const QString& Texto) override { status[Painel] = Texto; }
  QString Status(int Painel) const override { return status.value(Painel); }
  bool GradeLiberada() const override { return grade; }
  bool IncluirLiberado() const override { return incluir; }
  void FocaGrade() override { ++focos; }
  void DicaRateio(const QString& Dica) override { dicaRateio = Dica; }
  void DicaDistribuir(const QString& Dica) override { dicaDistribuir = Dica; }
  void LiberaVerDoc(bool Liberado) override { verDoc = Liberado; }
  bool SemLoteMarcado() const override { return semLote; }
  void DesmarcaSemLote() override { semLote = false; }
  void DefinePrimeiros50(bool Marcado) override { primeiros50 = Marcado; }

  // What the rules of an entry read and ask of the screen.
  bool lista = true, conciliar = true, alterar = true, excluir = true, diferencaVisivel = false;
  QStringList focos_, colunas, tabelas, funcionarios, fornecedores, clientes;
  QString legenda = QStringLiteral("Contas a Pagar => 0 Eventos"), diferenca;
  int cancelamentos = 0, refrescos = 0;
  std::function<void()> aoCadastrar;  // runs inside a register the rules opened (the user's work there)
  bool ListaLiberada() const override { return lista; }
  bool ConciliarLiberado() const override { return conciliar; }
  bool AlterarLiberado() const override { return alterar; }
  bool ExcluirLiberado() const override { return excluir; }
  bool DiferencaVisivel() const override { return diferencaVisivel; }
  void Foca(const QString& Controle) override { focos_ << Controle; }
  void SelecionaColuna(const QString& Campo) override { colunas << Campo; }
  void CancelaEdicao() override { ++cancelamentos; }
  QString Legenda() const override { return legenda; }
  void DefineLegenda(const QString& Texto) override { legenda = Texto; }
  QString RotuloDocumento() const override { return QStringLiteral("Chq / Crt / Bol / Banco / Agência"); }
  void AbreDiferenca(const QString& Diferenca) override { diferenca = Diferenca; }
  void AbreTabela(const QString& Tabela, const QString&, const QString&) override {
    tabelas << Tabela;
    if (aoCadastrar) aoCadastrar();
  }
  void CadastraFuncionario(const QString& Nome) override {
    funcionarios << Nome;
    if (aoCadastrar) aoCadastrar();
  }
  bool CadastraFornecedor(const QString& Empresa, const QString& Nome) override {
    fornecedores << Empresa + u'/' + Nome;
    if (aoCadastrar) aoCadastrar();
    return true;
  }
  void CadastraCliente(const QString& Nome, const QString& Empresa) override {
    clientes << Nome + u'/' + Empresa;
    if (aoCadastrar) aoCadastrar();
  }
  void Refresca() override { ++refrescos; }
};

// Every right the accounts screen and its menu ask, in lower case.
inline QStringList DireitosContas() {
  return {"cprverpagar",          "cprverpago",         "cprverreceber",          "cprverrecebido",
          "cprverperdido",        "cprvercomissaopagar", "cprvercomissaopagas",   "cprverusuariologado",
          "cprverhistorico",      "cprincluirpagar",    "cprincluirreceber",      "cpralterarpagar",
          "cpralterarreceber",    "cprexcluirpagar",    "cprimprimirpagar",       "cprdistribuirpagar",
          "cprratiarpagar",       "financeirobaixamultipla", "cprconciliarpagar", "cprdesfazerrateio",
          "cprdesfazerdistribuir", "cpraltclireceber",  "cpraltdatavencimento",   "cpraltemireceber",
          "cpraltdocreceber"};
}

// The independent check of the re-sorting: no row whose pay date and paid
// amount agree contradicts its kind, and no old letter is left but kind 8's "P".
inline QStringList contradicoes(const Partida& p) {
  return p.linhas(
      "select concat(documento,':',tipo) from recpag where "
      "(datapagamento is not null and valorreal>0 and tipo in ('1','2','5','A','B','X','K','8')) or "
      "((datapagamento is null and (valorreal=0 or valorreal is null)) and tipo in ('3','4','6','C','D','Y','Z')) or "
      "tipo in ('A','B','C','D','X','Y','K','Z') order by documento");
}

// What another workstation does to a payable's result centre (Centro, of both
// sides in the fixture: moved to the revenue side) or plan (Plano: renamed)
// while this one posts, the statement that undoes it, and the refusal it gives.
struct CadastroMudado {
  QString Muda, Desfaz, Recusa;
};
inline QList<CadastroMudado> CentroEPlanoMudados(const QString& Centro, const QString& Plano) {
  return {{"update ccustop set tipox='R' where descricao='" + Centro + "'",
           "update ccustop set tipox='A' where descricao='" + Centro + "'",
           "Centro de Resultado [" + Centro + "] não está cadastrado para despesas (excluído ou alterado em outra estação)"},
          {"update ccustos set descricao='" + Plano + " X' where descricao='" + Plano + "'",
           "update ccustos set descricao='" + Plano + "' where descricao='" + Plano + " X'",
           "Plano de Contas [" + Plano + "] não está cadastrado para despesas (excluído ou alterado em outra estação)"}};
}

class CprContasTeste : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    FixaRelogio(QStringLiteral("15/06/2026 10:00:00"));
    for (const char* t : {"recpag", "hstconta", "cliente", "rateio", "venda", "os", "producao"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from configveltrane");
    p.executa("insert into configveltrane (CustoPrincipalDefaultP,CustoSecundarioDefaultP,FormaPagamentoDefaultP,"
              "ContaClienteDefaultP,HistoricoDefaultP,ClienteDefaultP,LancamentoDefaultP,CustoPrincipalDefaultR,"
              "CustoSecundarioDefaultR,FormaPagamentoDefaultR,ContaClienteDefaultR,HistoricoDefaultR,ClienteDefaultR,"
              "LancamentoDefaultR,ComissaoPrincipal,ComissaoSecundario,ComissaoForma,ComissaoConta,"
              "ComissaoLancamento,HistoricoDefaultC) values ('DESPESAS','ALUGUEL','BOLETO','BANCO 1','PRINCIPAL',"
              "'FORNECEDOR X','','VENDAS','MERCADORIAS','DINHEIRO','CAIXA','Venda a prazo','CONSUMIDOR','NORMAL',"
              "'COMISSOES','VENDEDORES','DINHEIRO','CAIXA','DISTRIBUIDOR','SECUNDARIO')");
    p.executa("insert into cliente (fantasia,nome,codigo,juros,multa,diasjuros,atividade,indicacao,vendedor) values "
              "('JOAO','JOAO DA SILVA ME','000010',1,10,5,'BAR','RADIO','PEDRO'),"
              "('MARIA','MARIA DE SOUZA','000011',0,0,0,'LOJA','JORNAL','PAULO'),"
              "('D''AVILA','D''AVILA LTDA','000012',0,0,0,'BAR','','')");
    empresas({});
    opcao("NumeracaoAutomatica", false);
    // The options of the rules of an entry off (the seed turns some on); a test
    // turns on those it needs.
    for (const QString& o : OpcoesRedeFinanceiro()) opcao(o.toLatin1().constData(), false);
    kvtest::DireitosDoLogado() = DireitosContas();
  }
  // The lookups the defaults of new entries name: accounts, payment forms,
  // result centres and plans of accounts of each side, the default supplier
  // and two employees of each company.
  void cadastros() const {
    for (const char* t : {"conta", "formapag", "ccustop", "ccustos", "prisec", "fornec", "revenda", "indica"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from vendedor where nome in ('PEDRO','PAULO')");
    p.executa("insert into conta (clienteconta,ativa) values ('BANCO 1','S'),('CAIXA','S')");
    p.executa("insert into formapag (descricao,administracao,ativo) values ('BOLETO',0,'S'),('DINHEIRO',0,'S'),"
              "('CARTAO',3,'S')");
    p.executa("insert into ccustop (descricao,tipox) values ('DESPESAS','D'),('VENDAS','R'),('COMISSOES','D'),"
              "('GERAL','A')");
    p.executa("insert into ccustos (descricao,tipox) values ('ALUGUEL','D'),('MERCADORIAS','R'),('VENDEDORES','D'),"
              "('DIVERSOS','A')");
    p.executa("insert into fornec (fantasia,empresa) values ('FORNECEDOR X','LOJA')");
    p.executa("insert into vendedor (nome,apelido,empresa) values ('PEDRO','PEDRO','LOJA'),('PAULO','PAULO','FILIAL')");
  }
  // A network setting on or off.
  void opcao(const char* Chave, bool Ligada) const {
    p.executa(QStringLiteral("delete from cfblob where nome='%1'").arg(QLatin1String(Chave)));
    p.executa(QStringLiteral("insert into cfblob (nome,status) values ('%1','%2')")
                  .arg(QLatin1String(Chave), Ligada ? QStringLiteral("T") : QStringLiteral("F")));
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // The group's companies LOJA and FILIAL, of which ANA sees those given (all
  // when none), as the login leaves them.
  void empresas(const QStringList& Vistas) const {
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S')");
    p.executa("delete from visiemp");
    for (const QString& e : Vistas) p.executa("insert into visiemp (descricao,apelido) values ('" + e + "','ANA')");
    MontaEmpresasVisiveisDoPrograma();
  }
  // The session of a screen opened now.
  SessaoFinanceiro sessao() const { return SessaoFinanceiroDoPrograma(SessaoDoPrograma()); }
  // The same session at workstation a0 or 12 of two workstations.
  SessaoFinanceiro sessao(const EstacaoTeste& E) const {
    SessaoFinanceiro s = sessao();
    s.Rede = E.Rede.get();
    s.Tmp = E.Tmp.get();
    s.Maquina = E.Maquina;
    return s;
  }
  QString valor(const QString& Sql) const { return p.valor(Sql); }
  QStringList linhas(const QString& Sql) const { return p.linhas(Sql); }

  Partida p;
  GuardaLogin login_{QStringLiteral("ANA")};
  GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  GuardaGlobal direitos_{kvtest::DireitosDoLogado()};
  GuardaGlobal locais_{Variaveis->ListaConfigLocal};
  GuardaGlobal grupo_{Variaveis->EmpresaGrupo}, visivel_{Variaveis->EmpresaVisivel},
      filtroEmpresas_{FiltroEmpresasVisiveis};
  GuardaGlobal multa_{MultaAtraso, 2.0}, juros_{JurosMora, 0.5};
};

}  // namespace kvtest
