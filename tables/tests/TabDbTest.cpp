// The lookup-table data module on the test server: the write path, the rename
// cascades as one posting, the delete rules and the field-entry handlers.
#include <functional>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tables/TabDbRegras.h"
#include "tables/TabFiltroRegras.h"
#include "tables/TabListas.h"
#include "tables/tests/TabDbRegrasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using TabGravacao = TabelasTeste;

TEST_F(TabGravacao, InclusaoGravaUmaVezEVoltaNaLinhaNova) {
  limpa({"setor"});
  p.executa("insert into setor (descricao) values ('ADM')");
  abre("select * from setor order by descricao");
  tabela.TabGen.Append();
  EXPECT_EQ(tela.status[0], "Inclusão");
  tabela.TabGen.FieldByName("descricao")->SetAsString("VENDAS");
  posta(tabela.TabGen);
  EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
  EXPECT_EQ(valor("select count(*) from setor where descricao='VENDAS'"), "1");
  EXPECT_EQ(tabela.TabGen.FieldByName("descricao")->AsString(), "VENDAS");
  EXPECT_EQ(tabela.TabGen.RecordCount(), 2);
  EXPECT_EQ(tela.status[0], "Gravado");
}

// The fast-food pictures number after the program's own: the first row of an empty
// table takes the count of built-in pictures, the next ones the next number.
TEST_F(TabGravacao, PrimeiraFiguraDeFastFoodSegueAsDoPrograma) {
  criaTabelasForaDaPartida();
  const struct {
    const char* tabela;
    qsizetype figuras;
  } casos[] = {{"imgfastfood", Variaveis->AlimentosBase.size()}, {"imggrupofastfood", Variaveis->GrupoBase.size()}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString t = QString::fromLatin1(c.tabela);
    ASSERT_GT(c.figuras, 1);
    p.executa("delete from " + t);
    abre("select * from " + t);
    tabela.TabGen.Append();
    EXPECT_EQ(tabela.TabGen.FieldByName("imfast")->AsString(), QString::number(c.figuras));
    tabela.TabGen.Cancel();
    p.executa("insert into " + t + " (imfast) values (7)");
    abre("select * from " + t);
    tabela.TabGen.Append();
    EXPECT_EQ(tabela.TabGen.FieldByName("imfast")->AsString(), "8");
    tabela.TabGen.Cancel();
  }
}

TEST_F(TabGravacao, AlteracaoGravaSoAColunaMudadaEDeixaAEdicao) {
  limpa({"banco"});
  p.executa("insert into banco (descricao) values ('BANCO A'),('BANCO B')");
  abre("select * from banco order by descricao");
  tabela.TabGen.Edit();
  EXPECT_EQ(tela.status[0], "Alteração");
  tabela.TabGen.FieldByName("descricao")->SetAsString("BANCO C");
  posta(tabela.TabGen);
  EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
  EXPECT_EQ(linhas("select descricao from banco order by descricao"), QStringList({"BANCO B", "BANCO C"}));
  EXPECT_EQ(tabela.TabGen.FieldByName("descricao")->AsString(), "BANCO C");
  EXPECT_FALSE(p.amb.log().filter("Alteração Arquivo").isEmpty());
}

// An edit the server refuses, or of a row another workstation deleted, stays in
// edit as typed with the refusal, and is never "Gravado".
TEST_F(TabGravacao, AlteracaoQueNaoGravouFicaEmEdicaoComAMensagem) {
  const struct {
    const char* nome;
    bool apaga;
    const char* motivo;
  } casos[] = {{"texto além da coluna", false, "descricao"}, {"excluída por outra estação", true, "excluído por outra estação"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"banco"});
    p.executa("insert into banco (descricao) values ('BANCO A')");
    abre("select * from banco order by descricao");
    tabela.TabGen.Edit();
    const QString digitado = c.apaga ? QStringLiteral("BANCO C") : QString(300, u'X');
    tabela.TabGen.FieldByName("descricao")->SetAsString(digitado);
    if (c.apaga) p.executa("delete from banco");
    const qsizetype antes = textos().size();
    posta(tabela.TabGen);
    EXPECT_EQ(tabela.TabGen.State(), dsEdit);
    EXPECT_EQ(tabela.TabGen.FieldByName("descricao")->AsString(), digitado);
    EXPECT_EQ(valor("select coalesce(group_concat(descricao),'') from banco"), c.apaga ? "" : "BANCO A");
    ASSERT_EQ(textos().size(), antes + 1);
    EXPECT_TRUE(textos().last().startsWith("Ana, não foi possível gravar o registro !!!")) << textos().last().toStdString();
    EXPECT_TRUE(textos().last().contains(QString::fromUtf8(c.motivo))) << textos().last().toStdString();
    EXPECT_NE(tela.status[0], "Gravado");
    tabela.TabGen.Cancel();
  }
}

TEST_F(TabGravacao, InclusaoQueFalhaFicaEmInclusaoComOsValoresEAMensagem) {
  limpa({"setor"});
  abre("select * from setor order by descricao");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("descricao")->SetAsString("VENDAS");
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.contains("insert", Qt::CaseInsensitive) ? 1146 : 0; });
  posta(tabela.TabGen);
  EXPECT_EQ(tabela.TabGen.State(), dsInsert);
  EXPECT_EQ(tabela.TabGen.FieldByName("descricao")->AsString(), "VENDAS");
  EXPECT_EQ(valor("select count(*) from setor"), "0");
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith("Ana, não foi possível gravar o registro !!!"));
  EXPECT_NE(tela.status[0], "Gravado");
}

TEST_F(TabGravacao, SemDireitoDeAlterarCancelaERecusa) {
  p.executa("insert into banco (descricao) values ('BANCO A')");
  abre("select * from banco order by descricao");
  tela.desligados << "BtEditar";
  try {
    tabela.TabGen.Edit();
  } catch (const EAbort&) {
  }
  EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
  EXPECT_EQ(tela.cancelamentos, 1);
  EXPECT_EQ(textos(), QStringList({"Ana você não tem direito a alterar este arquivo, operação abortada !!!"}));
}

TEST_F(TabGravacao, SemDireitoDeIncluirNadaAconteceEmSilencio) {
  abre("select * from banco order by descricao");
  tela.desligados << "BtIncluir";
  try {
    tabela.TabGen.Append();
  } catch (const EAbort&) {
  }
  EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(TabGravacao, PadroesDeUmaLinhaNova) {
  limpa({"pais"});
  p.executa("insert into pais (id_pais) values (1058)");
  abre("select * from pais order by id_pais");
  tabela.TabGen.Append();
  EXPECT_EQ(tabela.TabGen.FieldByName("id_pais")->AsString(), "1059");
  tabela.TabGen.Cancel();
  abre("select * from conta order by clienteconta");
  tabela.TabGen.Append();
  for (const auto& [campo, esperado] : std::vector<std::pair<QString, QString>>{
           {"Tipo", "C"}, {"Ativa", "S"}, {"AtivaVendas", "S"}, {"tipoinscricao", "J"}})
    EXPECT_EQ(tabela.TabGen.FieldByName(campo)->AsString(), esperado) << campo.toStdString();
}

// An account saved with its company keeps the company's own spelling, the one
// its list showed, instead of a recased "Loja Teste".
TEST_F(TabGravacao, ContaGuardaAEmpresaComoOCadastroDaEmpresa) {
  limpa({"conta"});
  p.executa("insert into empresa (descricao,ativo) values ('LOJA TESTE','S')");
  abre("select * from conta order by clienteconta");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Empresa")->SetAsString("LOJA TESTE");
  tabela.TabGen.FieldByName("ClienteConta")->SetAsString("BRADESCO");
  posta(tabela.TabGen);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
  EXPECT_EQ(valor("select empresa from conta where clienteconta='BRADESCO'"), "LOJA TESTE");
}

// ---- Renames

using TabRenomeia = TabelasTeste;

TEST_F(TabRenomeia, GrupoRenomeiaEstoqueEGrupoSubgrupoComOsAvisosEmOrdem) {
  limpa({"grupo", "estoque", "grusub"});
  p.executa("insert into grupo (descricao) values ('BEBIDAS')");
  p.executa(
      "insert into estoque (empresa,codigo,descricao,grupo) values ('LOJA','1','A','BEBIDAS'),"
      "('LOJA','2','B','DOCES')");
  p.executa("insert into grusub (grupo,subgrupo) values ('BEBIDAS','SUCOS')");
  abre("select * from grupo order by descricao");
  tabela.TabGen.Edit();
  EXPECT_EQ(tabela.Vaga("grupo"), "BEBIDAS");
  tabela.TabGen.FieldByName("Descricao")->SetAsString("BEBIDAS FRIAS");
  posta(tabela.TabGen);
  EXPECT_EQ(linhas("select grupo from estoque order by codigo"), QStringList({"BEBIDAS FRIAS", "DOCES"}));
  EXPECT_EQ(valor("select grupo from grusub"), "BEBIDAS FRIAS");
  EXPECT_EQ(alertas().filter("Não Interrompa"),
            QStringList({"Alterando Grupo em Estoque Não Interrompa - 1/2",
                         "Alterando Grupo em Grupo x Subgrupo Não Interrompa - 2/2"}));
  EXPECT_TRUE(tabela.Vaga("grupo").isEmpty());
}

// 12 renamed the group, and the products followed, after a0 began editing it;
// a0's rename carries from the name 12 stored, so no product keeps 12's name.
TEST_F(TabRenomeia, RenomeEmDuasEstacoesSegueONomeGravado) {
  kvtest::DuasEstacoes e(p.amb);
  limpa({"grupo", "estoque", "grusub"});
  p.executa("insert into grupo (descricao) values ('BEBIDAS')");
  p.executa("insert into estoque (empresa,codigo,descricao,grupo) values ('LOJA','1','A','BEBIDAS')");
  abre("select * from grupo order by descricao");
  tabela.TabGen.Edit();
  e.B.executa("update grupo set descricao='BEBIDAS GELADAS'");
  e.B.executa("update estoque set grupo='BEBIDAS GELADAS'");
  tabela.TabGen.FieldByName("Descricao")->SetAsString("BEBIDAS FRIAS");
  posta(tabela.TabGen);
  EXPECT_EQ(e.B.valor("select concat((select descricao from grupo),'/',(select grupo from estoque))"),
            "BEBIDAS FRIAS/BEBIDAS FRIAS");
  p.roteiro.limpa();
}

// 12 numbers envelope 3 while a0 numbers 1 to 4: a0 waits for 12's posting and
// lists 3 among the numbers that already existed, so no envelope is numbered twice.
TEST_F(TabGravacao, EnvelopesNumeradosNasDuasEstacoesNaoSeRepetem) {
  kvtest::DuasEstacoes e(p.amb);
  limpa({"envelope"});
  QStringList existentes;
  e.B.duranteTransacao({"insert into envelope (numero,usado) values ('3','N')"},
                       [&] { existentes = GeraEnvelopes(e.A.Rede.get(), 1, 4); });
  EXPECT_EQ(existentes, QStringList{"3"});
  EXPECT_EQ(e.A.valor("select group_concat(numero order by numero) from envelope"), "1,2,3,4");
}

// 12 stores the same key just after a0's rules found it free and before a0's
// row is written: a0 is refused with nothing of its row stored, for a key of one
// column, a key with the company and one the rules look up as present.
TEST_F(TabGravacao, ChaveGravadaEmOutraEstacaoAntesDaGravacaoRecusaALinha) {
  kvtest::DuasEstacoes e(p.amb);
  if (valor("select recno from empresa where descricao='LOJA'").isEmpty())
    p.executa("insert into empresa (descricao) values ('LOJA')");
  const struct {
    const char *tabela, *campos, *valores, *outra, *chave;
  } casos[] = {
      {"setor", "descricao", "VENDAS", "insert into setor (descricao) values ('VENDAS')", "VENDAS"},
      {"formapag", "descricao;empresa", "PIX;LOJA", "insert into formapag (descricao,empresa) values ('PIX','LOJA')",
       "PIX LOJA"},
      {"unidade", "descricao", "CX", "insert into unidade (descricao) values ('CX')", "CX"},
      {"assunto", "assunto", "REUNIAO", "insert into assunto (assunto) values ('REUNIAO')", "REUNIAO"},
  };
  for (const auto& c : casos) {
    const QString t = QString::fromLatin1(c.tabela);
    SCOPED_TRACE(c.tabela);
    p.executa("delete from " + t);
    p.roteiro.limpa();
    abre("select * from " + t);
    tabela.TabGen.Append();
    const QStringList campos = QString::fromLatin1(c.campos).split(u';');
    const QStringList valores = QString::fromLatin1(c.valores).split(u';');
    for (int i = 0; i < campos.size(); ++i) tabela.TabGen.FieldByName(campos[i])->SetAsString(valores[i]);
    kvtest::AntesDoComando outra([&](const QString& sql) { return sql.startsWith("insert into " + t + " "); },
                                 [&] { e.B.executa(QString::fromLatin1(c.outra)); });
    posta(tabela.TabGen);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(e.B.valor("select count(*) from " + t), "1");
    EXPECT_EQ(tabela.TabGen.State(), dsInsert);
    EXPECT_TRUE(textos().join("|").contains("[" + QString::fromLatin1(c.chave) +
                                            "] foi gravado em outro registro em outra estação, impossível duplicar: "
                                            "nada foi gravado !!!"))
        << textos().join("|").toStdString();
    tabela.TabGen.Cancel();
  }
}

// So with a number the row proposes that was free when the rules ran: 12
// stores a row with it before a0's row is written, and a0 is refused.
TEST_F(TabGravacao, NumeroPropostoGravadoEmOutraEstacaoAntesDaGravacaoRecusaALinha) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa("delete from maquina");
  abre("select * from maquina");
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("id_maquina")->SetAsString("5");
  tabela.TabGen.FieldByName("Maquina")->SetAsString("TORNO");
  kvtest::AntesDoComando outra([](const QString& sql) { return sql.startsWith("insert into maquina "); },
                               [&] { e.B.executa("insert into maquina (id_maquina,maquina) values (5,'PRENSA')"); });
  posta(tabela.TabGen);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(e.B.valor("select group_concat(maquina) from maquina where id_maquina=5"), "PRENSA");
  EXPECT_EQ(tabela.TabGen.State(), dsInsert);
  EXPECT_TRUE(textos().join("|").contains("[5] foi gravado em outro registro em outra estação"))
      << textos().join("|").toStdString();
  tabela.TabGen.Cancel();
}

// An account's own number and lot are counters the bank slips and their
// files draw from: one a0 types over the value its screen read, after "12"
// drew from it, is refused and keeps 12's draw (typed back under it, the next
// slips would take numbers already used); the counter a0 did not type is left
// as 12 drew it and a0's own typing is saved.
TEST_F(TabGravacao, ContadorDaContaDigitadoNaoVoltaSobreONumeroQueOutraEstacaoTirou) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* campo;     // what a0 types
    const char* digitado;
    const char* outra;     // 12's draw, empty: none
    const char* mensagem;  // empty: saved
    const char* fica;      // nossonumero/numerolote afterwards
  } casos[] = {
      {"12 tirou o nosso número digitado", "NossoNumero", "150", "update conta set nossonumero='101'",
       "o contador nossonumero foi alterado em outra estação de 100 para 101 desde que a tela o leu: o número "
       "digitado (150) não foi gravado, cancele, atualize a tabela e digite novamente !!!",
       "101/5"},
      // Written, the next files would take lots 4 to 6 again, 6 already sent.
      {"12 tirou o lote digitado", "NumeroLote", "3", "update conta set numerolote=6",
       "o contador numerolote foi alterado em outra estação de 5 para 6 desde que a tela o leu: o número digitado "
       "(3) não foi gravado, cancele, atualize a tabela e digite novamente !!!",
       "100/6"},
      {"12 tirou o nosso número e a0 digitou o lote", "NumeroLote", "9", "update conta set nossonumero='101'", "",
       "101/9"},
      {"ninguém tirou", "NossoNumero", "150", "", "", "150/5"},
  };
  tabela.EmpresasVisiveis = QStringList{QStringLiteral("LOJA")};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"conta", "empresa"});
    p.roteiro.limpa();
    p.executa("insert into empresa (descricao) values ('Loja')");
    p.executa("insert into conta (empresa,clienteconta,tipo,nossonumero,numerolote) "
              "values ('Loja','BANCO 1','C','100',5)");
    abre("select * from conta");
    tabela.TabGen.Edit();
    tabela.TabGen.FieldByName(QString::fromLatin1(c.campo))->SetAsString(QString::fromLatin1(c.digitado));
    if (*c.outra) e.B.executa(QString::fromLatin1(c.outra));
    posta(tabela.TabGen);
    EXPECT_EQ(e.B.valor("select concat(nossonumero,'/',numerolote) from conta"), QString::fromLatin1(c.fica));
    if (*c.mensagem) {
      EXPECT_EQ(tabela.TabGen.State(), dsEdit);
      EXPECT_TRUE(textos().join("|").contains(QString::fromUtf8(c.mensagem))) << textos().join("|").toStdString();
      // As the refusal says: cancelled and refreshed, the number typed again
      // is written over the counter as stored.
      tabela.TabGen.Cancel();
      tabela.TabGen.Refresh();
      tabela.TabGen.Edit();
      tabela.TabGen.FieldByName(QString::fromLatin1(c.campo))->SetAsString(QString::fromLatin1(c.digitado));
      posta(tabela.TabGen);
      EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
      EXPECT_EQ(e.B.valor(QStringLiteral("select ") + QLatin1String(c.campo) + QStringLiteral(" from conta")),
                QString::fromLatin1(c.digitado));
    } else {
      EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
    }
  }
}

TEST_F(TabRenomeia, DescricaoIgualOuLinhaNovaNaoRodaNada) {
  limpa({"grupo", "estoque"});
  p.executa("insert into grupo (descricao) values ('BEBIDAS')");
  p.executa("insert into estoque (empresa,codigo,descricao,grupo) values ('LOJA','1','A','BEBIDAS')");
  abre("select * from grupo order by descricao");
  tabela.TabGen.Edit();
  posta(tabela.TabGen);
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("Descricao")->SetAsString("OUTRO");
  posta(tabela.TabGen);
  EXPECT_EQ(valor("select grupo from estoque"), "BEBIDAS");
  EXPECT_TRUE(alertas().filter("Não Interrompa").isEmpty());
  EXPECT_EQ(valor("select count(*) from grupo"), "2");
}

// The fourteen tables that name a unit, in the order of the cascade.
const QStringList kTabelasUnidade = {"unidade",  "estoque",  "estoqueunidade", "vendadet",       "dethst",
                                     "produtos", "prodthst", "matprima",       "matphst",        "osdet",
                                     "osdethst", "movdet",   "ittrans",        "FarmaciaPopular"};

class TabRenomeiaUnidade : public TabRenomeia {
protected:
  void SetUp() override {
    TabRenomeia::SetUp();
    for (const QString& t : kTabelasUnidade) p.executa("delete from " + t);
    p.executa("insert into unidade (descricao) values ('CX')");
    for (const QString& t : kTabelasUnidade) p.executa(QStringLiteral("insert into %1 (unidade) values ('CX')").arg(t));
    abre("select * from unidade order by descricao");
    ASSERT_TRUE(tabela.TabGen.Locate("descricao", "CX", {}));
    tabela.TabGen.Edit();
    tabela.TabGen.FieldByName("descricao")->SetAsString("CJ");
  }
  // How many rows of each table name the unit.
  QStringList unidades(const QString& u) const {
    QStringList r;
    for (const QString& t : kTabelasUnidade)
      r << valor(QStringLiteral("select count(*) from %1 where unidade='%2'").arg(t, u));
    return r;
  }
};

TEST_F(TabRenomeiaUnidade, ReescreveAsCatorzeTabelasEmOrdemComOsAvisos) {
  QStringList ordem;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (sql.startsWith("update ")) ordem << sql.section(' ', 1, 1);
    return 0;
  });
  posta(tabela.TabGen);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  ordem.removeFirst();  // the unit's own row
  EXPECT_EQ(ordem, kTabelasUnidade);
  EXPECT_EQ(unidades("CJ"), QStringList(14, "1"));
  EXPECT_EQ(unidades("CX"), QStringList(14, "0"));
  EXPECT_EQ(valor("select count(*) from unidade where descricao='CJ'"), "1");
  EXPECT_EQ(
      alertas().filter("Aguarde e não interrompa"),
      QStringList({"Aguarde e não interrompa - 1/5", "Aguarde e não interrompa - 2/5", "Aguarde e não interrompa - 3/5",
                   "Aguarde e não interrompa - 4/5", "Aguarde e não interrompa - 5/8", "Aguarde e não interrompa - 6/8",
                   "Aguarde e não interrompa - 7/8", "Aguarde e não interrompa - 8/8"}));
}

TEST_F(TabRenomeiaUnidade, FalhaNoMeioDeixaTudoComoEstava) {
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("update osdet ") ? 1205 : 0; });
  posta(tabela.TabGen);
  EXPECT_EQ(unidades("CX"), QStringList(14, "1"));
  EXPECT_EQ(valor("select count(*) from unidade where descricao='CX'"), "1");
  EXPECT_EQ(tabela.TabGen.State(), dsEdit);
  EXPECT_EQ(tabela.TabGen.FieldByName("descricao")->AsString(), "CJ");
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].startsWith("Ana, não foi possível gravar o registro !!!"));
  EXPECT_EQ(alertas().last(), "");
}

TEST_F(TabRenomeia, TipoDeClienteLevaOsContratosSoQuandoATabelaExiste) {
  limpa({"tipocli", "cliente"});
  p.executa("insert into tipocli (tipo) values ('VIP')");
  p.executa("insert into cliente (fantasia,tipocli) values ('C1','VIP')");
  const bool temContratos = valor(
                                "select count(*) from information_schema.tables where table_schema=database() "
                                "and table_name='clicont'") != "0";
  if (temContratos) {
    p.executa("delete from clicont");
    p.executa("insert into clicont (status) values ('VIP')");
  }
  abre("select * from tipocli order by tipo");
  tabela.TabGen.Edit();
  tabela.TabGen.FieldByName("tipo")->SetAsString("OURO");
  posta(tabela.TabGen);
  EXPECT_EQ(valor("select tipocli from cliente"), "OURO");
  if (temContratos) EXPECT_EQ(valor("select status from clicont"), "OURO");
  EXPECT_EQ(tabela.TabGen.State(), dsBrowse);
  EXPECT_EQ(valor("select count(*) from tipocli"), "1");
}

// A nozzle renamed: its dispenses, their tank lines, its closings and its
// calibration checks follow, in its company only.
TEST_F(TabRenomeia, BicoRenomeadoSegueNosAbastecimentosFechamentosEAfericoes) {
  const QStringList tabelas = {"moviment", "movdet", "encerra", "afere"};
  limpa({"bomba", "tanque"});
  for (const QString& t : tabelas) p.executa("delete from " + t);
  p.executa("insert into tanque (nome,empresa) values ('T1','LOJA')");
  p.executa("insert into bomba (empresa,nome,preco,tanque,tipo_medicao,status) values ('LOJA','01',5.5,'T1','1','A')");
  for (const QString& t : tabelas)
    p.executa(QStringLiteral("insert into %1 (empresa,bomba) values ('LOJA','01'),('OUTRA','01')").arg(t));
  abre("select * from bomba");
  tabela.TabGen.Edit();
  tabela.TabGen.FieldByName("Nome")->SetAsString("02");
  posta(tabela.TabGen);
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  EXPECT_EQ(valor("select nome from bomba"), "02");
  for (const QString& t : tabelas)
    EXPECT_EQ(linhas(QStringLiteral("select concat(empresa,'/',bomba) from %1 order by empresa").arg(t)),
              QStringList({"LOJA/02", "OUTRA/01"}))
        << t.toStdString();
  EXPECT_TRUE(alertas().contains("Alterando Bico no Movimento. Aguarde um Instante !!!"));
  EXPECT_EQ(alertas().last(), "");
}

// Lookup rows kept per company, in LOJA (visible to the user) and FILIAL.
class TabRenomeiaDaEmpresa : public TabRegrasTeste {
protected:
  void SetUp() override {
    TabRegrasTeste::SetUp();
    p.executa("delete from empresa where descricao in ('LOJA','FILIAL')");
    p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S')");
  }
  // The row of Tabela whose Campo is Antigo in Empresa renamed to Novo.
  void renomeia(const char* Tabela, const char* Campo, const QString& Empresa, const QString& Antigo,
                const QString& Novo) {
    abre(QStringLiteral("select * from %1 where empresa='%2' and %3='%4'")
             .arg(QLatin1String(Tabela), Empresa, QLatin1String(Campo), Antigo));
    tabela.TabGen.Edit();
    tabela.TabGen.FieldByName(QLatin1String(Campo))->SetAsString(Novo);
    posta(tabela.TabGen);
  }
};

// A form of payment is kept per company: renamed in one company, the rows of
// that company follow; the form of no company takes the rows of the companies
// without one of their own; customers follow once no form keeps the old name.
TEST_F(TabRenomeiaDaEmpresa, FormaDePagamentoRenomeadaSegueSoOndeEraDaquelaForma) {
  limpa({"formapag", "recpag", "hstconta", "cliente"});
  p.executa("insert into formapag (empresa,descricao) values ('LOJA','VISA'),('FILIAL','VISA'),('','PIX'),"
            "('FILIAL','PIX'),('','BOLETO')");
  for (const char* t : {"recpag", "hstconta"})
    p.executa(QStringLiteral("insert into %1 (empresa,formapagamento) values ('LOJA','VISA'),('FILIAL','VISA'),"
                             "('LOJA','PIX'),('FILIAL','PIX'),('OUTRA','PIX'),('LOJA','BOLETO')")
                  .arg(QLatin1String(t)));
  p.executa("insert into cliente (fantasia,formapagamento) values ('C1','VISA'),('C2','PIX'),('C3','BOLETO')");
  renomeia("formapag", "descricao", "LOJA", "VISA", "VISA CREDITO");
  renomeia("formapag", "descricao", "", "PIX", "PIX QR");
  renomeia("formapag", "descricao", "", "BOLETO", "BOLETO BANCARIO");
  ASSERT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  for (const char* t : {"recpag", "hstconta"})
    EXPECT_EQ(linhas(QStringLiteral("select concat(empresa,'/',formapagamento) from %1 order by recno")
                         .arg(QLatin1String(t))),
              QStringList({"LOJA/VISA CREDITO", "FILIAL/VISA", "LOJA/PIX QR", "FILIAL/PIX", "OUTRA/PIX QR",
                           "LOJA/BOLETO BANCARIO"}))
        << t;
  EXPECT_EQ(linhas("select formapagamento from cliente order by fantasia"),
            QStringList({"VISA", "PIX", "BOLETO BANCARIO"}));
}

// A tax code is kept per company as well: renamed in LOJA, only LOJA's products
// follow, in the sale's code, the consumer's and the Simples Nacional one; the
// code of no company takes the products of the companies without a code of
// their own by that name.
TEST_F(TabRenomeiaDaEmpresa, TributoRenomeadoSegueSoOsProdutosDaquelaEmpresa) {
  limpa({"tributo", "estoque"});
  p.executa("insert into tributo (empresa,codigo,descricao,icms) values ('LOJA','000','TRIBUTADA 18',18),"
            "('FILIAL','000','TRIBUTADA 12',12),('','040','ISENTA',0),('FILIAL','040','ISENTA FILIAL',0)");
  p.executa("insert into estoque (empresa,codigo,descricao,tributaria,tributariaconsumidor,tributariasimples) values "
            "('LOJA','1','A','000','000','040'),('FILIAL','2','B','000','000','000'),('LOJA','3','C','040','040',''),"
            "('FILIAL','4','D','040','040','040'),('OUTRA','5','E','040','000','040'),('LOJA','6','F','040','000','000')");
  renomeia("tributo", "codigo", "LOJA", "000", "001");
  renomeia("tributo", "codigo", "", "040", "041");
  ASSERT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  EXPECT_EQ(linhas("select concat(empresa,'/',tributaria,'/',tributariaconsumidor,'/',tributariasimples) from estoque "
                   "order by codigo"),
            QStringList({"LOJA/001/001/041", "FILIAL/000/000/000", "LOJA/041/041/", "FILIAL/040/040/040",
                         "OUTRA/041/000/041", "LOJA/041/001/001"}));
}

// A chart account, a result centre and a bank account are kept per company as
// well: renamed in LOJA, the entries, their history and the apportionment shares of LOJA
// follow, the apportionment rules of LOJA's entries of the account too, and the
// centre x plan pairings of that very row (by its number); the row of no
// company takes those of the companies without one of their own.
TEST_F(TabRenomeiaDaEmpresa, ContaECentroRenomeadosSeguemSoAEmpresaDaLinha) {
  limpa({"ccustos", "ccustop", "conta", "prisec", "rateio", "recpag", "hstconta"});
  p.executa("insert into ccustos (empresa,descricao,id_PlanoConta,tipox,ativo) values ('LOJA','ALUGUEL',1,'D','S'),"
            "('FILIAL','ALUGUEL',2,'D','S'),('','LUZ',3,'D','S'),('FILIAL','LUZ',4,'D','S')");
  p.executa("insert into ccustop (empresa,descricao,id_CentroResultado,tipox,ativo) values "
            "('LOJA','ADM',1,'A','S'),('FILIAL','ADM',2,'A','S')");
  p.executa("insert into conta (empresa,clienteconta,id_ContaCorrente,tipo) values ('LOJA','CAIXA',1,'C'),"
            "('FILIAL','CAIXA',2,'C')");
  p.executa("insert into prisec (principal,id_CentroResultado,secundario,id_PlanoConta) values ('ADM',1,'ALUGUEL',1),"
            "('ADM',2,'ALUGUEL',2),('ADM',1,'LUZ',3),('ADM',2,'LUZ',4)");
  for (const char* t : {"recpag", "hstconta"})
    p.executa(QStringLiteral("insert into %1 (empresa,custoprincipal,custosecundario,clienteconta,tipo) values "
                             "('LOJA','ADM','ALUGUEL','CAIXA','1'),('FILIAL','ADM','ALUGUEL','CAIXA','1'),"
                             "('LOJA','ADM','LUZ','CAIXA','1'),('FILIAL','ADM','LUZ','CAIXA','1'),"
                             "('OUTRA','ADM','LUZ','CAIXA','1')")
                  .arg(QLatin1String(t)));
  // The rules of the rent's entries: LOJA's shares go to FILIAL and back.
  p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar) values "
            "('LOJA','ALUGUEL','LOJA','ADM','ALUGUEL'),('FILIAL','ALUGUEL','FILIAL','ADM','ALUGUEL'),"
            "('LOJA','ALUGUEL','FILIAL','ADM','ALUGUEL'),('FILIAL','ALUGUEL','LOJA','ADM','ALUGUEL')");
  renomeia("ccustos", "descricao", "LOJA", "ALUGUEL", "Aluguel Loja");
  renomeia("ccustos", "descricao", "", "LUZ", "Energia");
  renomeia("conta", "ClienteConta", "LOJA", "CAIXA", "CAIXA LOJA");
  TZQuery* c = tabela.Dedicado("ccustop");
  ASSERT_TRUE(AbreConsulta(c, p.rede(), c->SQL.Text()));
  ASSERT_TRUE(c->Locate("empresa", "LOJA", {}));
  c->Edit();
  c->FieldByName("descricao")->SetAsString("ADMINISTRATIVO");
  posta(*c);
  ASSERT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  for (const char* t : {"recpag", "hstconta"})
    EXPECT_EQ(linhas(QStringLiteral("select concat(empresa,'/',custoprincipal,'/',custosecundario,'/',clienteconta) "
                                    "from %1 order by recno")
                         .arg(QLatin1String(t))),
              QStringList({"LOJA/ADMINISTRATIVO/Aluguel Loja/CAIXA LOJA", "FILIAL/ADM/ALUGUEL/CAIXA",
                           "LOJA/ADMINISTRATIVO/Energia/CAIXA LOJA", "FILIAL/ADM/LUZ/CAIXA", "OUTRA/ADM/Energia/CAIXA"}))
        << t;
  EXPECT_EQ(linhas("select concat(principal,'/',secundario) from prisec order by recno"),
            QStringList({"ADMINISTRATIVO/Aluguel Loja", "ADM/ALUGUEL", "ADMINISTRATIVO/Energia", "ADM/LUZ"}));
  EXPECT_EQ(linhas("select concat(empresarateio,'/',secundario,'/',empresa,'/',principalratiar,'/',secundarioratiar) "
                   "from rateio order by recno"),
            QStringList({"LOJA/Aluguel Loja/LOJA/ADMINISTRATIVO/Aluguel Loja", "FILIAL/ALUGUEL/FILIAL/ADM/ALUGUEL",
                         "LOJA/Aluguel Loja/FILIAL/ADM/ALUGUEL", "FILIAL/ALUGUEL/LOJA/ADMINISTRATIVO/Aluguel Loja"}));
}

// A row renamed and moved to another company in one edit: the rows that named
// it, its old company's, follow; the new company's rows of the old name (its
// own row by that name) stay.
TEST_F(TabRenomeiaDaEmpresa, RenomeadaEMudadaDeEmpresaSegueAEmpresaQueTinha) {
  const struct {
    const char *tabela, *campo, *preparo, *coluna;
  } casos[] = {
      {"conta", "ClienteConta",
       "insert into conta (empresa,clienteconta,id_ContaCorrente,tipo) values ('LOJA','CAIXA',1,'C'),"
       "('FILIAL','CAIXA',2,'C')",
       "clienteconta"},
      {"formapag", "descricao", "insert into formapag (empresa,descricao) values ('LOJA','CAIXA'),('FILIAL','CAIXA')",
       "formapagamento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    limpa({"conta", "formapag", "recpag", "hstconta", "rateio", "prisec"});
    p.executa(QString::fromLatin1(c.preparo));
    p.executa(QStringLiteral("insert into recpag (empresa,%1,tipo) values ('LOJA','CAIXA','1'),('FILIAL','CAIXA','1')")
                  .arg(QLatin1String(c.coluna)));
    abre(QStringLiteral("select * from %1 where empresa='LOJA'").arg(QLatin1String(c.tabela)));
    tabela.TabGen.Edit();
    tabela.TabGen.FieldByName(QLatin1String(c.campo))->SetAsString("CAIXA 2");
    tabela.TabGen.FieldByName("empresa")->SetAsString("FILIAL");
    posta(tabela.TabGen);
    ASSERT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select concat(empresa,'/',%1) from recpag order by recno").arg(QLatin1String(c.coluna))),
              QStringList({"LOJA/CAIXA 2", "FILIAL/CAIXA"}));
  }
}

// An apportionment rule of no company apportions the entries of every
// company by its account's name: it follows a renamed account once no row
// keeps the old name, and stays while another company's account (or the
// account of no company) still bears it and its entries keep it.
TEST_F(TabRenomeiaDaEmpresa, RegraDeRateioSemEmpresaSegueQuandoNinguemMantemONome) {
  limpa({"ccustos", "prisec", "rateio", "recpag", "hstconta"});
  p.executa("insert into ccustos (empresa,descricao,id_PlanoConta,tipox,ativo) values ('LOJA','ALUGUEL',1,'D','S'),"
            "('LOJA','LUZ',2,'D','S'),('FILIAL','LUZ',3,'D','S'),('','AGUA',4,'D','S'),('FILIAL','AGUA',5,'D','S')");
  p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar) values "
            "('','ALUGUEL','LOJA','ADM','ALUGUEL'),('','LUZ','LOJA','ADM','LUZ'),('','AGUA','LOJA','ADM','AGUA'),"
            "('FILIAL','AGUA','FILIAL','ADM','AGUA'),('LOJA','AGUA','LOJA','ADM','AGUA')");
  const struct {
    const char* Empresa;
    const char* Antigo;
    const char* Novo;
  } casos[] = {{"LOJA", "ALUGUEL", "Aluguel Loja"}, {"LOJA", "LUZ", "Energia"}, {"", "AGUA", "Saneamento"}};
  for (const auto& c : casos) renomeia("ccustos", "descricao", c.Empresa, c.Antigo, c.Novo);
  EXPECT_EQ(linhas("select concat(empresarateio,'/',secundario) from rateio order by recno"),
            QStringList({"/Aluguel Loja", "/LUZ", "/AGUA", "FILIAL/AGUA", "LOJA/Saneamento"}));
}

TEST_F(TabRenomeia, ApostrofoNoTextoNaoMudaOComando) {
  limpa({"cidade", "cliente"});
  p.executa("insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308')");
  p.executa("insert into cliente (fantasia,cidade) values ('C1','SAO PAULO')");
  abre("select * from cidade order by cidade");
  tabela.TabGen.Edit();
  tabela.TabGen.FieldByName("cidade")->SetAsString("D'OESTE");
  posta(tabela.TabGen);
  EXPECT_EQ(valor("select cidade from cliente"), "D'OESTE");
  EXPECT_EQ(valor("select cidade from cidade"), "D'OESTE");
}

// ---- Deletes

struct CasoExclusao {
  const char* nome;
  QStringList preparo;
  const char* tabela;
  const char* chave;     // the row deleted: "coluna=valor"
  const char* mensagem;  // empty: the delete goes through
};

class TabExclusao : public TabelasTeste, public ::testing::WithParamInterface<CasoExclusao> {};

TEST_P(TabExclusao, RecusaNomeandoOLugarDoUso) {
  const CasoExclusao& c = GetParam();
  for (const char* t : {"grupo", "estoque", "formapag", "recpag", "ccustos", "prisec", "unidade", "vendadet", "indica",
                        "petlaboratorio", "petdosevacina", "atividad", "cliente", "clipot"})
    p.executa(QStringLiteral("delete from ") + t);
  for (const QString& sql : c.preparo) p.executa(sql);
  abre(QStringLiteral("select * from %1").arg(c.tabela));
  const QString chave = QString::fromUtf8(c.chave);
  ASSERT_TRUE(tabela.TabGen.Locate(chave.section('=', 0, 0), chave.section('=', 1), {}));
  const int antes = valor(QStringLiteral("select count(*) from %1").arg(c.tabela)).toInt();
  exclui(tabela.TabGen);
  const int depois = valor(QStringLiteral("select count(*) from %1").arg(c.tabela)).toInt();
  if (QString::fromUtf8(c.mensagem).isEmpty()) {
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
    EXPECT_EQ(depois, antes - 1);
  } else {
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)}));
    EXPECT_EQ(depois, antes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TabExclusao,
    ::testing::Values(
        CasoExclusao{"GrupoEmUso",
                     {"insert into grupo (descricao) values ('BEBIDAS')",
                      "insert into estoque (empresa,codigo,grupo) values ('LOJA','1','BEBIDAS')"},
                     "grupo",
                     "descricao=BEBIDAS",
                     "Ana impossível excluir. Registro usado em estoque !!!"},
        CasoExclusao{
            "GrupoLivre", {"insert into grupo (descricao) values ('BEBIDAS')"}, "grupo", "descricao=BEBIDAS", ""},
        CasoExclusao{"FormaEmContasAReceber",
                     {"insert into formapag (descricao) values ('CHEQUE')",
                      "insert into recpag (formapagamento,tipo) values ('CHEQUE','2')"},
                     "formapag",
                     "descricao=CHEQUE",
                     "Ana, impossível excluir. Registro usado em Contas a Receber !!!"},
        CasoExclusao{"FormaSoEmPerdido",
                     {"insert into formapag (descricao) values ('CHEQUE')",
                      "insert into recpag (formapagamento,tipo) values ('CHEQUE','8')"},
                     "formapag",
                     "descricao=CHEQUE",
                     ""},
        CasoExclusao{"FormaEmOrcamentoEEmContasAReceber",
                     {"insert into formapag (descricao) values ('CHEQUE')",
                      "insert into recpag (formapagamento,tipo) values ('CHEQUE','0'),('CHEQUE','2')"},
                     "formapag",
                     "descricao=CHEQUE",
                     "Ana, impossível excluir. Registro usado em Contas a Receber !!!"},
        CasoExclusao{"PlanoComTipoSemNome",
                     {"insert into ccustos (descricao) values ('ALUGUEL')",
                      "insert into recpag (custosecundario,tipo) values ('ALUGUEL','7')"},
                     "ccustos",
                     "descricao=ALUGUEL",
                     "Ana, impossível excluir. Registro usado em 7 !!!"},
        CasoExclusao{"UnidadeDoProdutoAntesDaVenda",
                     {"insert into unidade (descricao) values ('CX')",
                      "insert into vendadet (empresa,numero,unidade) values ('LOJA','VN-1','CX')",
                      "insert into estoque (empresa,codigo,unidade) values ('LOJA','77','CX')"},
                     "unidade",
                     "descricao=CX",
                     "Impossível excluir. Unidade usada na tabela de estoque em [LOJA  77] !!!"},
        CasoExclusao{"UnidadeSoNaVenda",
                     {"insert into unidade (descricao) values ('CX')",
                      "insert into vendadet (empresa,numero,unidade) values ('LOJA','VN-1','CX')"},
                     "unidade",
                     "descricao=CX",
                     "Impossível excluir. Unidade usada em produtos vendidos em [LOJA  VN-1] !!!"},
        CasoExclusao{"IndicadorNunca",
                     {"insert into indica (indicacao) values ('JOAO')"},
                     "indica",
                     "indicacao=JOAO",
                     "Ana esse tipo de registro não pode  ser excluído. Se não vai usar mais o indicador Inative ele "
                     "preenchendo o campo (Ativo = N) !!!"},
        CasoExclusao{"LaboratorioComDose",
                     {"insert into petlaboratorio (id_laboratorio,descricao) values (5,'LAB')",
                      "insert into petdosevacina (id_laboratorio) values (5)"},
                     "petlaboratorio",
                     "descricao=LAB",
                     "Ana, impossível excluir. registro usado em vacinação !!!"},
        CasoExclusao{"LaboratorioSemDose",
                     {"insert into petlaboratorio (id_laboratorio,descricao) values (5,'LAB')",
                      "insert into petdosevacina (id_laboratorio) values (6)"},
                     "petlaboratorio",
                     "descricao=LAB",
                     ""},
        CasoExclusao{"AtividadeDeCliente",
                     {"insert into atividad (atividade) values ('PADARIA')",
                      "insert into cliente (fantasia,atividade) values ('C1','PADARIA')"},
                     "atividad",
                     "atividade=PADARIA",
                     "Impossível Excluir. Atividade usada em Cliente !!!"}),
    [](const auto& i) { return std::string(i.param.nome); });

// 12 renamed the payment form, its receivables following, or deleted it, after
// a0's list read it: a0's delete is refused with nothing deleted, where the rule
// looked for receivables of the old name, found none and deleted the form the
// receivables now name.
using TabExclusaoDuasEstacoes = TabelasTeste;

TEST_F(TabExclusaoDuasEstacoes, LinhaMudadaEmOutraEstacaoNaoEApagada) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* deB;
    const char* formas;
    const char* mensagem;
  } casos[] = {
      {"update formapag set descricao='CHEQUE PRE'; update recpag set formapagamento='CHEQUE PRE'", "CHEQUE PRE",
       "Ana, o registro foi alterado em outra estação desde que foi lido (descricao: CHEQUE PRE): nada foi excluído, "
       "confira-o e tente de novo !!!"},
      {"delete from formapag", "", "Ana, o registro já foi excluído em outra estação !!!"},
  };
  for (const auto& c : casos) {
    limpa({"formapag", "recpag"});
    p.executa("insert into formapag (descricao) values ('CHEQUE')");
    p.executa("insert into recpag (formapagamento,tipo) values ('CHEQUE','2')");
    abre("select * from formapag");
    for (const QString& sql : QString::fromUtf8(c.deB).split("; ")) e.B.executa(sql);
    p.roteiro.limpa();
    exclui(tabela.TabGen);
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)})) << c.deB;
    EXPECT_EQ(e.B.valor("select coalesce(group_concat(descricao),'') from formapag"), c.formas) << c.deB;
  }
}

// 12 renames the payment form, its receivables following, after a0's rules
// found no receivable by the old name and before a0's delete runs: a0's delete
// is refused with nothing deleted, where it deleted the form the receivables
// now name.
TEST_F(TabExclusaoDuasEstacoes, RenomeadaEntreAsRegrasEAExclusaoNaoEApagada) {
  kvtest::DuasEstacoes e(p.amb);
  limpa({"formapag", "recpag"});
  p.executa("insert into formapag (descricao) values ('CHEQUE')");
  abre("select * from formapag");
  kvtest::AntesDoComando outra([](const QString& sql) { return sql.contains("formapag", Qt::CaseInsensitive); }, [&] {
    e.B.executa("update formapag set descricao='CHEQUE PRE'");
    e.B.executa("insert into recpag (formapagamento,tipo) values ('CHEQUE PRE','2')");
  });
  p.roteiro.limpa();
  exclui(tabela.TabGen);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(textos(), QStringList({"Ana, o registro foi alterado em outra estação desde que foi lido (descricao: "
                                   "CHEQUE PRE): nada foi excluído, confira-o e tente de novo !!!"}));
  EXPECT_EQ(e.B.valor("select coalesce(group_concat(descricao),'') from formapag"), "CHEQUE PRE");
}

// 12 stores a use of the row (a receivable in the payment form, a product in
// the group, a question of the survey) after a0's rules found none and before
// a0's delete runs: a0's delete is refused with the rule's own message and
// nothing is deleted, where it deleted the row the new one names.
TEST_F(TabExclusaoDuasEstacoes, UsoGravadoEntreAsRegrasEAExclusaoImpedeAExclusao) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* tabela;
    const char* linha;
    const char* usoDeB;
    const char* mensagem;
  } casos[] = {
      {"formapag", "insert into formapag (descricao) values ('CHEQUE')",
       "insert into recpag (formapagamento,tipo) values ('CHEQUE','2')",
       "Ana, impossível excluir. Registro usado em Contas a Receber !!!"},
      {"grupo", "insert into grupo (descricao) values ('BEBIDAS')",
       "insert into estoque (empresa,codigo,grupo) values ('LOJA','77','BEBIDAS')",
       "Ana impossível excluir. Registro usado em estoque !!!"},
      {"pesquisaper", "insert into pesquisaper (nomepesquisa) values ('ATENDIMENTO')",
       "insert into pesquisaperdet (id_pergunta,pergunta) select recno,'Gostou?' from pesquisaper",
       "Ana antes de excluir uma pesquisa é necessário excluir as perguntas primeiro !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString t = QString::fromLatin1(c.tabela);
    limpa({"formapag", "grupo", "recpag", "estoque", "pesquisaper", "pesquisaperdet"});
    p.executa(QString::fromLatin1(c.linha));
    abre("select * from " + t);
    kvtest::AntesDoComando outra(
        [&](const QString& sql) { return sql.contains("from " + t + " where recno", Qt::CaseInsensitive); },
        [&] { e.B.executa(QString::fromLatin1(c.usoDeB)); });
    p.roteiro.limpa();
    exclui(tabela.TabGen);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)}));
    EXPECT_EQ(e.B.valor("select count(*) from " + t), "1");
  }
}

// A column the delete rules do not read, changed by another workstation since
// a0's list read the row (a logged user's activity minute, a form's settings),
// does not stop the delete; one they read does.
TEST_F(TabExclusaoDuasEstacoes, SoColunaLidaPelasRegrasImpedeAExclusao) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* tabela;
    const char* coluna;
    const char* deB;
    bool excluida;
  } casos[] = {
      {"usuario", "usuario", "update usuario set dataatividade=now() where usuario='JOAO'", true},
      {"formapag", "descricao", "update formapag set administracao='REDE'", true},
      {"grupo", "descricao", "update grupo set descricao='LATAS'", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString t = QString::fromLatin1(c.tabela);
    const QString col = QString::fromLatin1(c.coluna);
    limpa({"usuario", "formapag", "grupo"});
    p.executa("insert into " + t + " (" + col + ") values ('JOAO')");
    abre("select * from " + t);
    e.B.executa(QString::fromLatin1(c.deB));
    p.roteiro.limpa();
    exclui(tabela.TabGen);
    EXPECT_EQ(e.B.valor("select count(*) from " + t), c.excluida ? "0" : "1") << textos().join('|').toStdString();
    EXPECT_EQ(textos().isEmpty(), c.excluida) << textos().join('|').toStdString();
  }
}

// A row left in edit with a value typed and never saved is deleted as stored:
// the check against the stored row does not take the typed value for a change
// made at another workstation, and the rules look for the uses of the stored
// name, not of the typed one.
TEST_F(TabExclusaoDuasEstacoes, LinhaEmEdicaoEExcluidaComoGravada) {
  const struct {
    const char* tabela;
    const char* digitado;
    const char* mensagem;  // empty: deleted
    const char* resta;
  } casos[] = {
      {"setor", "VENDAS", "", ""},
      {"formapag", "XYZ", "Ana, impossível excluir. Registro usado em Contas a Receber !!!", "CHEQUE"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString t = QString::fromLatin1(c.tabela);
    limpa({"setor", "formapag", "recpag"});
    p.executa("insert into " + t + " (descricao) values ('CHEQUE')");
    p.executa("insert into recpag (formapagamento,tipo) values ('CHEQUE','2')");
    abre("select * from " + t);
    tabela.TabGen.Edit();
    tabela.TabGen.FieldByName("descricao")->SetAsString(QString::fromLatin1(c.digitado));
    p.roteiro.limpa();
    exclui(tabela.TabGen);
    const QStringList esperado = *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{};
    EXPECT_EQ(textos(), esperado);
    EXPECT_EQ(valor("select coalesce(group_concat(descricao),'') from " + t), c.resta);
    if (tabela.TabGen.State() != dsBrowse) tabela.TabGen.Cancel();
  }
}

// ---- Field-entry handlers

using TabCampos = TabelasTeste;

TEST_F(TabCampos, NumericoENomeDeBico) {
  limpa({"bomba"});
  abre("select * from bomba");
  tabela.TabGen.Append();
  TField* nome = tabela.TabGen.FieldByName("nome");
  struct Caso {
    const char* texto;
    bool bico;
    const char* guardado;  // nullptr: refused and emptied
  };
  for (const Caso& c : {Caso{"0", false, nullptr}, Caso{"abc", false, nullptr}, Caso{"00012", false, "12"},
                        Caso{"7", true, "07"}, Caso{"x", true, nullptr}}) {
    p.roteiro.limpa();
    nome->SetAsString("antes");
    bool abortou = false;
    try {
      if (c.bico) tabela.BombanomeSetText(nome, c.texto);
      else tabela.Numerico(nome, c.texto);
    } catch (const EAbort&) {
      abortou = true;
    }
    if (c.guardado) {
      EXPECT_FALSE(abortou) << c.texto;
      EXPECT_EQ(nome->AsString(), c.guardado);
    } else {
      EXPECT_TRUE(abortou) << c.texto;
      EXPECT_TRUE(nome->AsString().isEmpty()) << c.texto;
      EXPECT_EQ(textos(), QStringList({"Ana, só é permitido utilização de números !!!"}));
    }
  }
}

TEST_F(TabCampos, ApostrofoEsvaziaComOuSemAbortar) {
  abre("select * from banco");
  tabela.TabGen.Append();
  TField* f = tabela.TabGen.FieldByName("descricao");
  f->SetAsString("x");
  EXPECT_THROW(tabela.Maiusculas(f, "D'AGUA"), EAbort);
  EXPECT_TRUE(f->AsString().isEmpty());
  f->SetAsString("x");
  EXPECT_NO_THROW(tabela.FirstUpper(f, "d'agua"));
  EXPECT_TRUE(f->AsString().isEmpty());
  EXPECT_EQ(textos(), QStringList(2, "Ana, não é permitido utilização de Apóstrofo !!!"));
  tabela.Maiusculas(f, " água ");
  EXPECT_EQ(f->AsString(), "ÁGUA");
}

// A column of fixed choices keeps the item the typed text stands for: the NFC-e
// reads the payment type by the item's exact text.
TEST_F(TabCampos, ListaDeEscolhaGuardaOItemQueOTextoComecaERecusaOResto) {
  abre("select * from formapag");
  tabela.TabGen.Append();
  TField* f = tabela.TabGen.FieldByName("tipopagamento");
  for (const ListaColuna& c : ListasDaGrade("TabGen", "formapag", ContextoListas()))
    if (c.Coluna == u"tipopagamento") tela.lista = c.Itens;
  const std::pair<const char*, const char*> casos[] = {
      {"DIN", "DINHEIRO"},         {"din", "DINHEIRO"},         {"credito", "CRÉDITO"},
      {"crédito l", "CRÉDITO LOJA"}, {"vale r", "VALE REFEIÇÃO"}, {"Duplicata", "DUPLICATA MERCANTIL"},
      {"", ""}};
  for (const auto& [digitado, guardado] : casos) {
    tabela.ExigePickup(f, QString::fromUtf8(digitado));
    EXPECT_EQ(f->AsString(), QString::fromUtf8(guardado)) << digitado;
  }
  EXPECT_TRUE(textos().isEmpty());
  for (const char* recusado : {"xyz", "MERCANTIL"}) {  // "MERCANTIL" only inside an item
    EXPECT_THROW(tabela.ExigePickup(f, QString::fromUtf8(recusado)), EAbort) << recusado;
    EXPECT_EQ(textos().value(0), QStringLiteral("Ana [") + QString::fromUtf8(recusado) +
                                     QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e "
                                                    "escolhendo entre as opções disponíveis !!!"));
    p.roteiro.limpa();
  }
}

TEST_F(TabCampos, PrecoDoBicoNaoEhOferecidoABomba) {
  // No link to a pump concentrator: storing a pump's price asks nothing, even
  // with a concentrator model set.
  limpa({"bomba", "tanque"});
  p.executa("insert into tanque (nome,empresa) values ('T1','LOJA')");
  p.executa("insert into bomba (empresa,nome,preco,tanque,tipo_medicao,status) values ('LOJA','01',5.5,'T1','1','L')");
  abre("select * from bomba");
  ConcentradorModelo = "CBC";
  tabela.TabGen.Edit();
  tabela.TabGen.FieldByName("preco")->SetAsFloat(6.25);
  posta(tabela.TabGen);
  EXPECT_TRUE(textos().isEmpty());
  EXPECT_EQ(p.valor("select cast(preco as double) from bomba where nome='01'"), "6.25");
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

using TabDedicados = TabRegrasTeste;

TEST_F(TabDedicados, CentroDeResultadoRenomeadoEmTodasAsTabelas) {
  limpa({"ccustop", "prisec", "rateio", "recpag", "hstconta"});
  p.executa("insert into ccustop (descricao,tipox,ativo) values ('LOJA 1','A','S')");
  p.executa("insert into prisec (principal,secundario) values ('LOJA 1','ALUGUEL')");
  p.executa("insert into rateio (principalratiar) values ('LOJA 1')");
  p.executa("insert into recpag (custoprincipal,tipo) values ('LOJA 1','1')");
  p.executa("insert into hstconta (custoprincipal) values ('LOJA 1')");
  TZQuery* c = tabela.Dedicado("ccustop");
  ASSERT_TRUE(AbreConsulta(c, p.rede(), c->SQL.Text()));
  c->Edit();
  c->FieldByName("descricao")->SetAsString("LOJA CENTRO");
  posta(*c);
  EXPECT_EQ(c->State(), dsBrowse);
  for (const char* sql :
       {"select principal from prisec", "select principalratiar from rateio", "select custoprincipal from recpag",
        "select custoprincipal from hstconta", "select descricao from ccustop"})
    EXPECT_EQ(valor(sql), "LOJA CENTRO") << sql;
}

TEST_F(TabDedicados, CentroDeResultadoUsadoNaoSaiENomeOLugar) {
  limpa({"ccustop", "prisec", "recpag"});
  p.executa("insert into ccustop (descricao) values ('LOJA 1'),('LOJA 2')");
  // A row of another kind first does not hide the commission that uses it.
  p.executa("insert into recpag (custoprincipal,tipo) values ('LOJA 1','0'),('LOJA 1','6')");
  TZQuery* c = tabela.Dedicado("ccustop", "descricao");
  ASSERT_TRUE(AbreConsulta(c, p.rede(), c->SQL.Text()));
  exclui(*c);
  EXPECT_EQ(textos(), QStringList({"Impossível Excluir. Registro Usado em Comissões Pagas !!!"}));
  c->Locate("descricao", "LOJA 2", {});
  exclui(*c);
  EXPECT_EQ(linhas("select descricao from ccustop"), QStringList({"LOJA 1"}));
}

// 12 stores a use of the result centre (a plan row naming it, a payable in
// it) after a0's rules found none and before a0's delete runs: a0's delete is
// refused with the centre's own message and nothing is deleted, where it
// deleted the centre the new row names.
TEST_F(TabDedicados, CentroDeResultadoUsadoEmOutraEstacaoNaoSai) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* usoDeB;
    const char* mensagem;
  } casos[] = {
      {"insert into prisec (principal,secundario) values ('LOJA 1','ALUGUEL')",
       "Impossível Excluir. Registro Usado em Centro de Resultado x Plano de Contas !!!"},
      {"insert into recpag (custoprincipal,tipo) values ('LOJA 1','1')",
       "Impossível Excluir. Registro Usado em Contas a Pagar !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usoDeB);
    limpa({"ccustop", "prisec", "recpag"});
    p.executa("insert into ccustop (descricao) values ('LOJA 1')");
    TZQuery* centro = tabela.Dedicado("ccustop", "descricao");
    ASSERT_TRUE(AbreConsulta(centro, p.rede(), centro->SQL.Text()));
    kvtest::AntesDoComando outra([](const QString& sql) { return sql.contains("ccustop", Qt::CaseInsensitive); },
                                 [&] { e.B.executa(QString::fromLatin1(c.usoDeB)); });
    p.roteiro.limpa();
    exclui(*centro);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)}));
    EXPECT_EQ(e.B.valor("select count(*) from ccustop"), "1");
  }
}

TEST_F(TabDedicados, RateioSeguinteFicaComOQueFaltaDos100) {
  limpa({"rateio", "ccustos", "ccustop"});
  p.executa("insert into ccustos (descricao) values ('ALUGUEL')");
  p.executa("insert into ccustop (descricao) values ('LOJA 1')");
  TZQuery* r = tabela.Dedicado("Rateio");
  ASSERT_TRUE(AbreConsulta(r, p.rede(), r->SQL.Text()));
  struct Caso {
    double percentual;
    const char* secundarioSeguinte;
    const char* percentualSeguinte;
  };
  for (const Caso& c : {Caso{60, "ALUGUEL", "40"}, Caso{40, "", "100"}}) {
    r->Append();
    r->FieldByName("secundario")->SetAsString("ALUGUEL");
    r->FieldByName("percentual")->SetAsFloat(c.percentual);
    r->FieldByName("empresa")->SetAsString("LOJA");
    r->FieldByName("principalratiar")->SetAsString("LOJA 1");
    r->FieldByName("secundarioratiar")->SetAsString("ALUGUEL");
    posta(*r);
    r->Append();
    EXPECT_EQ(r->FieldByName("secundario")->AsString(), c.secundarioSeguinte);
    EXPECT_EQ(r->FieldByName("percentual")->AsFloat(), QString(c.percentualSeguinte).toDouble());
    r->Cancel();
  }
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

using TabValidadores = TabelasTeste;

TEST_F(TabValidadores, PisCofinsValorEAliquotaSeExcluemEIsentoLimpa) {
  limpa({"tribpiscofins"});
  abre("select * from tribpiscofins");
  tabela.LigaValidadores();
  tabela.TabGen.Append();
  auto f = [&](const char* c) { return tabela.TabGen.FieldByName(c); };
  f("aliquotapis")->SetAsString("1,65");
  f("Isento")->SetAsString("S");
  EXPECT_TRUE(f("aliquotapis")->AsString().isEmpty());
  f("aliquotapis")->SetAsString("1,65");
  EXPECT_EQ(f("Isento")->AsString(), "N");
  f("valorpis")->SetAsString("2");
  EXPECT_TRUE(f("aliquotapis")->AsString().isEmpty());
  EXPECT_EQ(f("valorpis")->AsFloat(), 2.0);
}

TEST_F(TabValidadores, ContaSoDesativaComODireito) {
  limpa({"conta"});
  p.executa("insert into conta (clienteconta,ativa,ativavendas) values ('CAIXA','S','S')");
  abre("select * from conta");
  tabela.LigaValidadores();
  kvtest::DireitosDoLogado().removeAll("cpralterardesativarconta");
  tabela.DefineSessao(SessaoDoPrograma());
  tabela.TabGen.Edit();
  EXPECT_THROW(tabela.TabGen.FieldByName("Ativa")->SetAsString("N"), EAbort);
  EXPECT_EQ(textos(), QStringList({"Ana você não tem direito a alterar esse campo !!!"}));
  kvtest::DireitosDoLogado() << "cpralterardesativarconta";
  tabela.DefineSessao(SessaoDoPrograma());
  EXPECT_NO_THROW(tabela.TabGen.FieldByName("AtivaVendas")->SetAsString("N"));
  kvtest::DireitosDoLogado().removeAll("cpralterardesativarconta");
}

// The right is the one the module's session holds, whatever rights the program
// holds now.
TEST_F(TabValidadores, DireitoDaContaEODaSessao) {
  limpa({"conta"});
  p.executa("insert into conta (clienteconta,ativa,ativavendas) values ('CAIXA','S','S')");
  abre("select * from conta");
  tabela.LigaValidadores();
  SessaoPrograma s = SessaoDoPrograma();
  s.Direitos << "cpralterardesativarconta";
  tabela.DefineSessao(s);
  ProgramaAoContrario contrario;
  tabela.TabGen.Edit();
  EXPECT_NO_THROW(tabela.TabGen.FieldByName("Ativa")->SetAsString("N"));
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
  tabela.TabGen.Cancel();
}

TEST_F(TabValidadores, KitRepetidoParaOProdutoERecusado) {
  limpa({"kitprima"});
  p.executa("insert into kitprima (empresa,codigoproduto) values ('LOJA','10')");
  abre("select * from kitprima");
  tabela.LigaValidadores();
  tabela.TabGen.Append();
  tabela.TabGen.FieldByName("empresa")->SetAsString("LOJA");
  EXPECT_THROW(tabela.TabGen.FieldByName("CodigoProduto")->SetAsString("10"), EAbort);
  EXPECT_EQ(textos(), QStringList({"Ana, já existe um kit pra esse código de produto verifique !!!"}));
  EXPECT_NO_THROW(tabela.TabGen.FieldByName("CodigoProduto")->SetAsString("11"));
}

// The validators of the dedicated datasets' fields, bound when their fields are
// declared: a value that names nothing is refused on its column and emptied, a
// value that names a row brings that row's values.
struct CasoValidador {
  const char* nome;
  QStringList preparo;
  const char* conjunto;
  std::vector<std::pair<const char*, const char*>> antes;  // typed first, accepted
  const char* campo;
  const char* valor;
  const char* mensagem;                                     // after the nickname; empty: accepted
  const char* coluna;                                       // the column selected on a refusal
  std::vector<std::pair<const char*, const char*>> depois;  // the row's values afterwards
};

void PrintTo(const CasoValidador& c, std::ostream* os) { *os << c.nome; }

class TabValidadoresDedicados : public TabelasTeste, public ::testing::WithParamInterface<CasoValidador> {};

TEST_P(TabValidadoresDedicados, RecusaNaColunaOuTrazOsValores) {
  const CasoValidador& c = GetParam();
  for (const QString& sql : c.preparo) p.executa(sql);
  tela.lista = {"", "1 - R$ Venda", "2 - R$ Promoção"};
  TZQuery* d = tabela.Dedicado(QString::fromLatin1(c.conjunto));
  ASSERT_TRUE(AbreConsulta(d, p.rede(), d->SQL.Text()));
  d->Append();
  for (const auto& [campo, v] : c.antes) d->FieldByName(QString::fromLatin1(campo))->SetText(QString::fromUtf8(v));
  const QStringList antes = textos();
  TField* f = d->FieldByName(QString::fromLatin1(c.campo));
  // A value with an apostrophe (which typing refuses) comes as a picked value would.
  const QString v = QString::fromUtf8(c.valor);
  const auto poe = [f, &v] { v.contains(u'\'') ? f->SetAsString(v) : f->SetText(v); };
  const QString mensagem = QString::fromUtf8(c.mensagem);
  if (mensagem.isEmpty()) {
    EXPECT_NO_THROW(poe());
    EXPECT_EQ(textos(), antes);
  } else {
    EXPECT_THROW(poe(), EAbort);
    EXPECT_EQ(textos().mid(antes.size()), QStringList({QStringLiteral("Ana") + mensagem}));
    EXPECT_EQ(tela.colunasSelecionadas.value(0), QString::fromLatin1(c.coluna));
  }
  EXPECT_EQ(d->State(), dsInsert);
  for (const auto& [campo, v] : c.depois)
    EXPECT_EQ(d->FieldByName(QString::fromLatin1(campo))->AsString(), QString::fromUtf8(v)) << campo;
  d->Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TabValidadoresDedicados,
    ::testing::Values(
        CasoValidador{"IndiceInexistente",
                      {"delete from convenious", "insert into convenious (planosaude) values ('PARTICULAR')"},
                      "Convenio",
                      {},
                      "indicerelacionado",
                      "UNIMED",
                      ", Índice [ UNIMED ] não existe Verifique !!!",
                      "indicerelacionado",
                      {{"indicerelacionado", ""}}},
        CasoValidador{
            "IndiceExistente",
            {"delete from convenious", "insert into convenious (planosaude) values ('PARTICULAR'),('UNIMED')"},
            "Convenio",
            {},
            "indicerelacionado",
            "unimed",
            "",
            "",
            {{"indicerelacionado", "UNIMED"}}},
        CasoValidador{"IndiceComApostrofoNaoExiste",
                      {"delete from convenious", "insert into convenious (planosaude) values ('PARTICULAR')"},
                      "Convenio",
                      {},
                      "indicerelacionado",
                      "SAO JOAO D'OR",
                      ", Índice [ SAO JOAO D'OR ] não existe Verifique !!!",
                      "indicerelacionado",
                      {{"indicerelacionado", ""}}},
        CasoValidador{
            "ConvenioSemTabelaDeProcedimento",
            {"delete from procede", "insert into procede (descricao,planosaude) values ('COROA','PARTICULAR')"},
            "Convenio",
            {},
            "tabelaprocedimento",
            "UNIMED",
            ", convênio não tem tabela de procedimento associada Verifique !!!",
            "tabelaprocedimento",
            {{"tabelaprocedimento", ""}}},
        CasoValidador{"ConvenioComTabelaDeProcedimento",
                      {"delete from procede",
                       "insert into procede (descricao,planosaude) values ('COROA','PARTICULAR'),('COROA','UNIMED')"},
                      "Convenio",
                      {},
                      "tabelaprocedimento",
                      "UNIMED",
                      "",
                      "",
                      {{"tabelaprocedimento", "UNIMED"}}},
        CasoValidador{"EmpresaDoSintegraTrazSerialESequencial",
                      {"delete from sint60a", "delete from empresa",
                       "insert into empresa (descricao,serial,numerosequencial) values ('LOJA','BE0123','007')"},
                      "Sint60A",
                      {{"numeroserie", "ANTIGO"}},
                      "empresa",
                      "loja",
                      "",
                      "",
                      {{"empresa", "LOJA"}, {"numeroserie", "BE0123"}, {"numerosequencial", "007"}}},
        CasoValidador{"EmpresaDoSintegraDesconhecidaNaoMudaNada",
                      {"delete from sint60a", "delete from empresa",
                       "insert into empresa (descricao,serial,numerosequencial) values ('LOJA','BE0123','007')"},
                      "Sint60A",
                      {{"numeroserie", "ANTIGO"}},
                      "empresa",
                      "FILIAL",
                      "",
                      "",
                      {{"empresa", "FILIAL"}, {"numeroserie", "ANTIGO"}, {"numerosequencial", ""}}},
        CasoValidador{"ProdutoDoKitSemEmpresa",
                      {"delete from kit"},
                      "Kit",
                      {{"empresa", ""}},
                      "codigoproduto",
                      "10",
                      ", defina primeiro qual a empresa !!!",
                      "empresa",
                      {{"codigoproduto", ""}}},
        CasoValidador{"ProdutoDoKitComEmpresa",
                      {"delete from kit"},
                      "Kit",
                      {{"empresa", "LOJA"}},
                      "codigoproduto",
                      "10",
                      "",
                      "",
                      {{"codigoproduto", "10"}}},
        CasoValidador{"ValorDoKitTiraOTipoDePreco",
                      {"delete from kit"},
                      "Kit",
                      {{"valor", "7,5"}},
                      "valor",
                      "12,50",
                      "",
                      "",
                      {{"valor", "12,5"}, {"tipopreco", ""}}},
        CasoValidador{"ValorZeroMantemOTipoDePreco",
                      {"delete from kit"},
                      "Kit",
                      {{"tipopreco", "1 - R$ Venda"}},
                      "valor",
                      "0",
                      "",
                      "",
                      {{"valor", "0"}, {"tipopreco", "1 - R$ Venda"}}},
        CasoValidador{
            "ValorVazioEsvazia", {"delete from kit"}, "Kit", {{"valor", "7,5"}}, "valor", "", "", "", {{"valor", ""}}},
        CasoValidador{"TipoDePrecoTiraOValor",
                      {"delete from kit"},
                      "Kit",
                      {{"valor", "7,5"}},
                      "tipopreco",
                      "1 - R$ Venda",
                      "",
                      "",
                      {{"valor", ""}, {"tipopreco", "1 - R$ Venda"}}},
        CasoValidador{"VacinaTomaADescricaoDoProduto",
                      {"delete from petvacina", "delete from estoque",
                       "insert into estoque (recno,empresa,codigo,descricao) values (41,'LOJA','V1','VACINA V10')"},
                      "PetVacina",
                      {},
                      "id_estoque",
                      "41",
                      "",
                      "",
                      {{"descricao", "VACINA V10"}}},
        CasoValidador{"VacinaDeProdutoInexistenteFicaSemDescricao",
                      {"delete from petvacina", "delete from estoque",
                       "insert into estoque (recno,empresa,codigo,descricao) values (41,'LOJA','V1','VACINA V10')"},
                      "PetVacina",
                      {{"id_estoque", "41"}},
                      "id_estoque",
                      "42",
                      "",
                      "",
                      {{"descricao", ""}}}),
    [](const auto& i) { return std::string(i.param.nome); });

// A new kit row is priced by the first price kind the grid lists, named as the
// shop names its sale price.
TEST_F(TabValidadores, KitNovoTomaOPrimeiroTipoDePreco) {
  limpa({"kit"});
  GuardaGlobal g{NomePrecoVenda};
  NomePrecoVenda = QStringLiteral("Varejo");
  TZQuery* d = tabela.Dedicado("Kit");
  ASSERT_TRUE(AbreConsulta(d, p.rede(), d->SQL.Text()));
  d->Append();
  EXPECT_EQ(d->FieldByName("tipopreco")->AsString(), "1 - Varejo");
  d->Cancel();
}

TEST_F(TabValidadores, ProdutoDoKitComEmpresaOcultaNaoPedeAEmpresa) {
  limpa({"kit"});
  TZQuery* d = tabela.Dedicado("Kit");
  ASSERT_TRUE(AbreConsulta(d, p.rede(), d->SQL.Text()));
  d->FieldByName("empresa")->SetVisible(false);
  d->Append();
  d->FieldByName("empresa")->Clear();
  EXPECT_NO_THROW(d->FieldByName("codigoproduto")->SetText("10"));
  EXPECT_TRUE(textos().isEmpty());
  d->Cancel();
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// The items of a kit are the detail list of the kit row: a new item takes the kit
// from the main row, and the kit's cost follows every item added or removed in the
// same posting as the item.
class TabKit : public TabRegrasTeste {
protected:
  void abreKitPrima() {
    limpa({"kitprima", "estoque"});
    visivel("FABRICA");
    p.executa(
        "insert into estoque (empresa,codigo,tipoproduto) values ('LOJA','B','Produto'),"
        "('FABRICA','B','Matéria Prima'),('LOJA','10','Produto')");
    p.executa("alter table kitprima add custo double(16,4)");
    p.executa(
        "insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
        "('LOJA','10','A',1,2.5,'DEP'),('LOJA','10','',1,9,'DEP'),('LOJA','20','C',1,7,'DEP')");
    abre("select * from kitprima group by empresa,codigoproduto order by codigoproduto");
    kit = tabela.TabGen.FieldByName("recno")->AsString();
    abreItens("select * from kitprima where empresa='LOJA' and codigoproduto='10' and codigo<>'' order by codigo");
  }
  // The process kit of product 10 of LOJA with one activity.
  void abreKitProcesso() {
    limpa({"kitprocesso", "estoque"});
    p.executa("insert into estoque (empresa,codigo,tipoproduto) values ('LOJA','10','Produto')");
    p.executa("insert into kitprocesso (empresa,codigoproduto,qtde,custo) values ('LOJA','10',2,1.5)");
    abre("select *, 0.0 as custototal from kitprocesso group by empresa,codigoproduto");
    abreItens("select * from kitprocesso where empresa='LOJA' and codigoproduto='10'");
  }
  void abreItens(const QString& sql) {
    tabela.AuxGen.SQL.SetText(sql);
    ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), sql));
  }
  void novoItem(const char* codigo, double custo) {
    tabela.AuxGen.Append();
    tabela.AuxGen.FieldByName("codigo")->SetAsString(codigo);
    tabela.AuxGen.FieldByName("qtde")->SetAsFloat(1);
    tabela.AuxGen.FieldByName("precocusto")->SetAsFloat(custo);
    posta(tabela.AuxGen);
  }
  // The kit's stored cost; -1 while it has none.
  double custo() const { return valor("select coalesce(custo,-1) from kitprima where recno=" + kit).toDouble(); }
  QString kit;
};

// The item the list stands on must name the company its raw material is drawn
// from before another is added; an empty list adds its first item.
TEST_F(TabKit, NovoItemRecusadoQuandoOAtualNaoTemEmpresaDeBaixa) {
  abreKitPrima();
  p.executa("update kitprima set empresabaixa='' where codigo='A'");
  abreItens("select * from kitprima where empresa='LOJA' and codigoproduto='10' and codigo<>'' order by codigo");
  try {
    tabela.AuxGen.Append();
  } catch (const EAbort&) {
  }
  EXPECT_EQ(tabela.AuxGen.State(), dsBrowse);
  EXPECT_EQ(textos(), QStringList{"Ana empresa não pode ficar em branco !!!"});
  p.roteiro.limpa();
  abreItens("select * from kitprima where empresa='LOJA' and codigoproduto='99' order by codigo");
  tabela.AuxGen.Append();
  EXPECT_EQ(tabela.AuxGen.State(), dsInsert);
  EXPECT_TRUE(textos().isEmpty());
  tabela.AuxGen.Cancel();
}

TEST_F(TabKit, ItemNovoTomaOKitEOCustoSegueAsInclusoesEExclusoes) {
  abreKitPrima();
  tabela.AuxGen.Append();
  EXPECT_EQ(tabela.AuxGen.FieldByName("Empresa")->AsString(), "LOJA");
  EXPECT_EQ(tabela.AuxGen.FieldByName("codigoProduto")->AsString(), "10");
  tabela.AuxGen.FieldByName("EmpresaBaixa")->SetAsString("FABRICA");
  tabela.AuxGen.FieldByName("codigo")->SetAsString("B");
  tabela.AuxGen.FieldByName("qtde")->SetAsFloat(1);
  tabela.AuxGen.FieldByName("precocusto")->SetAsFloat(4);
  posta(tabela.AuxGen);
  EXPECT_EQ(tabela.AuxGen.State(), dsBrowse);
  // The item without raw material is gone, the kit costs its items, the other kit is untouched.
  EXPECT_EQ(linhas("select codigo from kitprima where codigoproduto='10' order by codigo"), QStringList({"A", "B"}));
  EXPECT_EQ(custo(), 6.5);
  EXPECT_EQ(valor("select count(*) from kitprima where codigoproduto='20' and custo is null"), "1");
  EXPECT_EQ(tabela.TabGen.FieldByName("recno")->AsString(), kit);
  EXPECT_EQ(tabela.AuxGen.RecordCount(), 2);
  // The next item is taken off where the last one was.
  tabela.AuxGen.Append();
  EXPECT_EQ(tabela.AuxGen.FieldByName("EmpresaBaixa")->AsString(), "FABRICA");
  tabela.AuxGen.Cancel();

  ASSERT_TRUE(tabela.AuxGen.Locate("codigo", "B", {}));
  exclui(tabela.AuxGen);
  EXPECT_EQ(linhas("select codigo from kitprima where codigoproduto='10'"), QStringList({"A"}));
  EXPECT_EQ(custo(), 2.5);
  EXPECT_EQ(tabela.TabGen.FieldByName("recno")->AsString(), kit);
  EXPECT_EQ(tabela.AuxGen.RecordCount(), 1);
  EXPECT_TRUE(textos().isEmpty());
}

// The row the kit's group shows goes away on an item's post: the header of a
// new kit, row without raw material, is dropped by its first item, and an
// item deleted may be the row the group stood on. The kit's cost goes on a
// row of the kit still there, and the list stays on the kit, where it went
// to another kit, whose product the next item then took.
TEST_F(TabKit, KitSegueQuandoALinhaMostradaSai) {
  struct Caso {
    const char* nome;
    bool exclui;  // delete the shown item, else add the first item of a new kit
  };
  for (const Caso c : {Caso{"primeiro item de kit novo", false}, Caso{"item mostrado excluido", true}}) {
    SCOPED_TRACE(c.nome);
    abreKitPrima();
    p.executa("insert into estoque (empresa,codigo,tipoproduto) values ('LOJA','30','Produto')");
    p.executa(
        "insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
        + QString(c.exclui ? "('LOJA','30','X',1,3,'DEP'),('LOJA','30','Y',1,5,'DEP')" : "('LOJA','30','',null,null,null)"));
    const QString primeira = valor("select min(recno) from kitprima where codigoproduto='30'");
    abre("select * from kitprima group by empresa,codigoproduto order by codigoproduto");
    ASSERT_TRUE(tabela.TabGen.Locate("recno", primeira, {}));
    abreItens("select * from kitprima where empresa='LOJA' and codigoproduto='30' and codigo<>'' order by codigo");
    if (c.exclui) {
      ASSERT_TRUE(tabela.AuxGen.Locate("codigo", "X", {}));
      exclui(tabela.AuxGen);
    } else {
      tabela.AuxGen.Append();
      tabela.AuxGen.FieldByName("EmpresaBaixa")->SetAsString("FABRICA");
      tabela.AuxGen.FieldByName("codigo")->SetAsString("B");
      tabela.AuxGen.FieldByName("qtde")->SetAsFloat(1);
      tabela.AuxGen.FieldByName("precocusto")->SetAsFloat(4);
      posta(tabela.AuxGen);
    }
    EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
    const QString resta = c.exclui ? "Y" : "B";
    EXPECT_EQ(linhas("select codigo from kitprima where codigoproduto='30'"), QStringList{resta});
    EXPECT_EQ(valor("select coalesce(custo,-1) from kitprima where codigoproduto='30'").toDouble(),
              c.exclui ? 5.0 : 4.0);
    EXPECT_EQ(tabela.TabGen.FieldByName("codigoproduto")->AsString(), "30");
    tabela.AuxGen.Append();
    EXPECT_EQ(tabela.AuxGen.FieldByName("codigoProduto")->AsString(), "30");
    tabela.AuxGen.Cancel();
    p.executa("alter table kitprima drop column custo");
  }
}

TEST_F(TabKit, CustoQueFalhaDesfazOItemIncluidoOuExcluido) {
  abreKitPrima();
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("update kitprima") ? 1205 : 0; });
  novoItem("B", 4);
  EXPECT_EQ(tabela.AuxGen.State(), dsInsert);
  EXPECT_EQ(tabela.AuxGen.FieldByName("codigo")->AsString(), "B");
  EXPECT_EQ(linhas("select codigo from kitprima where codigoproduto='10' order by codigo"), QStringList({"", "A"}));
  EXPECT_EQ(custo(), -1);
  tabela.AuxGen.Cancel();
  exclui(tabela.AuxGen);
  EXPECT_EQ(linhas("select codigo from kitprima where codigoproduto='10' order by codigo"), QStringList({"", "A"}));
  EXPECT_EQ(tabela.AuxGen.RecordCount(), 1);
  ASSERT_EQ(textos().size(), 2);
  EXPECT_TRUE(textos()[0].startsWith("Ana, não foi possível gravar o registro !!!"));
  EXPECT_TRUE(textos()[1].startsWith("Ana, não foi possível excluir o registro !!!"));
}

// Workstation "12" adds an item to the kit while "a0" adds or edits one: the
// kit's stored cost sums every item stored when a0's posting writes it.
TEST_F(TabKit, CustoContaOItemIncluidoEmOutraEstacaoNaMesmaHora) {
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const bool edita : {false, true}) {
    SCOPED_TRACE(edita ? "item editado" : "item incluido");
    abreKitPrima();
    kvtest::AntesDoComando item12(
        [](const QString& sql) { return sql.startsWith("delete from kitprima"); },
        [&] {
          estacoes.B.executa(
              "insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
              "('LOJA','10','Z',1,7,'DEP')");
        });
    if (edita) {
      visivel("DEP");  // the company A is drawn from
      p.executa("insert into estoque (empresa,codigo,tipoproduto) values ('DEP','A','Matéria Prima')");
      ASSERT_TRUE(tabela.AuxGen.Locate("codigo", "A", {}));
      tabela.AuxGen.Edit();
      tabela.AuxGen.FieldByName("precocusto")->SetAsFloat(3);
      posta(tabela.AuxGen);
    } else {
      novoItem("B", 4);
    }
    EXPECT_TRUE(item12.disparou());
    EXPECT_EQ(custo(), edita ? 10.0 : 13.5);  // A 3,00 + Z 7,00; A 2,50 + B 4,00 + Z 7,00
    EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
    p.executa("alter table kitprima drop column custo");
  }
}

// Workstation "12" gives the kit's product another code (its kit's rows going
// with it, as the product's rename carries them, product first) while "a0"'s
// new item is being written: the item is refused with nothing stored, where it
// went in alone under the old code, a kit of no product. a0 waits for the
// product before it writes its item, so 12's rename of the kit's rows goes on,
// where a0's item held first deadlocked with it.
TEST_F(TabKit, ItemDeKitDeProdutoRenomeadoEmOutraEstacaoRecusado) {
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const char* kit : {"kitprima", "kitprocesso"}) {
    SCOPED_TRACE(kit);
    const QString t = QString::fromLatin1(kit);
    if (t == u"kitprima") abreKitPrima();
    else abreKitProcesso();
    p.roteiro.limpa();
    EXPECT_TRUE(estacoes.B.seguraAteOutraEsperar(
        {"update estoque set codigo='11' where codigo='10'"}, "lock in share mode",
        [&] {
          if (t == u"kitprima") {
            novoItem("B", 4);
          } else {
            tabela.AuxGen.Append();
            tabela.AuxGen.FieldByName("custo")->SetAsFloat(4);
            tabela.AuxGen.FieldByName("id_prodativ")->SetAsString("1");
            posta(tabela.AuxGen);
          }
        },
        {"update " + t + " set codigoproduto='11' where codigoproduto='10'"}));
    EXPECT_EQ(valor("select count(*) from " + t + " where codigoproduto='10'"), "0");
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_TRUE(textos().last().contains("não foi possível gravar o registro")) << textos().last().toStdString();
    EXPECT_TRUE(textos().last().contains("[10 LOJA] foi excluído ou alterado em outra estação"))
        << textos().last().toStdString();
    tabela.AuxGen.Cancel();
    if (t == u"kitprima") p.executa("alter table kitprima drop column custo");
  }
}

TEST_F(TabKit, ProcessoNovoVemComUmaUnidadeEOTotalDoKitFicaParaGravar) {
  abreKitProcesso();
  tabela.AuxGen.Append();
  EXPECT_EQ(tabela.AuxGen.FieldByName("Empresa")->AsString(), "LOJA");
  EXPECT_EQ(tabela.AuxGen.FieldByName("codigoProduto")->AsString(), "10");
  EXPECT_EQ(tabela.AuxGen.FieldByName("qtde")->AsString(), "1");
  tabela.AuxGen.FieldByName("custo")->SetAsFloat(4);
  tabela.AuxGen.FieldByName("id_prodativ")->SetAsString("1");
  posta(tabela.AuxGen);
  EXPECT_EQ(valor("select count(*) from kitprocesso"), "2");
  EXPECT_EQ(tabela.TabGen.State(), dsEdit);
  EXPECT_EQ(tabela.TabGen.FieldByName("custototal")->AsFloat(), 7.0);
  tabela.TabGen.Cancel();
}

// The result centre LOJA 1 (number 7) shown, the plan ALUGUEL, and the centre's
// accounts listed.
class TabContasDoCentro : public TabRegrasTeste {
protected:
  void abreContasDoCentro() {
    limpa({"ccustop", "ccustos", "prisec"});
    p.executa("insert into ccustop (descricao,id_centroresultado) values ('LOJA 1',7)");
    p.executa("insert into ccustos (descricao) values ('ALUGUEL')");
    TZQuery* c = tabela.Dedicado("ccustop");
    ASSERT_TRUE(AbreConsulta(c, p.rede(), c->SQL.Text()));
    const QString sql = "select * from prisec where principal='LOJA 1' order by secundario";
    tabela.AuxPrisec.SQL.SetText(sql);
    ASSERT_TRUE(AbreConsulta(&tabela.AuxPrisec, p.rede(), sql));
  }
};

// The accounts of a result centre are rows of prisec under the centre shown.
TEST_F(TabContasDoCentro, ContaDoCentroDeResultadoGravadaEmPrisecDepoisDasRegras) {
  abreContasDoCentro();
  tabela.AuxPrisec.Append();
  EXPECT_EQ(tabela.AuxPrisec.FieldByName("principal")->AsString(), "LOJA 1");
  EXPECT_EQ(tabela.AuxPrisec.FieldByName("id_centroresultado")->AsString(), "7");
  for (const auto& [secundario, mensagem] : std::vector<std::pair<QString, QString>>{
           {"", "Ana, não pode ficar em branco !!!"}, {"LUZ", "Ana, plano de contas [LUZ] não encontrado !!!"}}) {
    tabela.AuxPrisec.FieldByName("secundario")->SetAsString(secundario);
    posta(tabela.AuxPrisec);
    EXPECT_EQ(tabela.AuxPrisec.State(), dsInsert);
    EXPECT_EQ(textos().last(), mensagem);
  }
  EXPECT_EQ(valor("select count(*) from prisec"), "0");
  EXPECT_EQ(telaDetalhe.colunasDetalhe, QStringList({"secundario", "secundario"}));
  tabela.AuxPrisec.FieldByName("secundario")->SetAsString("ALUGUEL");
  posta(tabela.AuxPrisec);
  EXPECT_EQ(tabela.AuxPrisec.State(), dsBrowse);
  EXPECT_EQ(linhas("select concat(principal,'/',id_centroresultado,'/',secundario) from prisec"),
            QStringList({"LOJA 1/7/ALUGUEL"}));
  EXPECT_EQ(linhas("select descricao from ccustop"), QStringList({"LOJA 1"}));
  EXPECT_EQ(tabela.AuxPrisec.RecordCount(), 1);
}

// Workstation "12" renames the result centre (centre first, then its pairings
// following the new name, by its number) or deletes it while "a0"'s new account
// is being written: the account is refused with nothing stored, where the
// pairing went in under a name no centre bears, out of the centre's accounts.
// a0 waits for the centre before it writes its account, so 12's rename of the
// pairings goes on, where a0's account held first deadlocked with it.
TEST_F(TabContasDoCentro, ContaDoCentroRenomeadoOuExcluidoEmOutraEstacaoRecusada) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const struct {
    const char* nome;
    QStringList centro, pares;
  } casos[] = {
      {"renomeado",
       {"update ccustop set descricao='LOJA 2' where id_centroresultado=7"},
       {"update prisec set principal='LOJA 2' where id_centroresultado=7"}},
      {"excluído", {"delete from ccustop where id_centroresultado=7"}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    abreContasDoCentro();
    p.roteiro.limpa();
    EXPECT_TRUE(estacoes.B.seguraAteOutraEsperar(
        c.centro, "lock in share mode",
        [&] {
          tabela.AuxPrisec.Append();
          tabela.AuxPrisec.FieldByName("secundario")->SetAsString("ALUGUEL");
          posta(tabela.AuxPrisec);
        },
        c.pares));
    EXPECT_EQ(valor("select count(*) from prisec"), "0");
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_TRUE(textos().last().contains("[LOJA 1 7] foi excluído ou alterado em outra estação"))
        << textos().last().toStdString();
    tabela.AuxPrisec.Cancel();
  }
}

// a0 stores a row under LOJA, a company of the list its program read at start
// (a restaurant table, new or moved from FILIAL, and an account of the chart),
// while 12 renames LOJA to MATRIZ (its tables following) or deletes it, before
// a0's write or while it reads the company. a0 is refused with nothing stored,
// where the row went in under a name no company bears.
TEST_F(TabRegrasTeste, EmpresaRenomeadaOuExcluidaEmOutraEstacaoRecusaALinha) {
  kvtest::DuasEstacoes e(p.amb);
  const QStringList renomeia{"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                             "update mesas set empresa='MATRIZ' where empresa='LOJA'"};
  const QStringList exclui{"delete from empresa where descricao='LOJA'"};
  const struct {
    const char* Nome;
    const char* Tabela;
    bool Move;  // FILIAL's table 9 moved to LOJA, else a new row
    const QStringList& Pela12;
    std::vector<std::pair<const char*, const char*>> Valores;
  } casos[] = {
      {"mesa nova, renomeada", "mesas", false, renomeia,
       {{"mesanumero", "7"}, {"Mesa", "7"}, {"Empresa", "LOJA"}, {"fumante", "N"}, {"PrecoPromocao", "N"},
        {"CobrarServicos", "S"}}},
      {"mesa nova, excluída", "mesas", false, exclui,
       {{"mesanumero", "7"}, {"Mesa", "7"}, {"Empresa", "LOJA"}, {"fumante", "N"}, {"PrecoPromocao", "N"},
        {"CobrarServicos", "S"}}},
      {"mesa movida, renomeada", "mesas", true, renomeia, {{"Empresa", "LOJA"}}},
      {"conta nova, excluída", "ccustos", false, exclui,
       {{"descricao", "Aluguel"}, {"tipox", "D"}, {"Ativo", "S"}, {"empresa", "LOJA"}}},
  };
  for (const auto& c : casos) {
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Nome) + (durante ? ", durante a gravação" : ", antes"));
      limpa({"mesas", "ccustos"});
      p.executa("delete from empresa where descricao in ('LOJA','MATRIZ')");
      visivel("LOJA");
      p.executa("insert into mesas (mesanumero,mesa,empresa,fumante,precopromocao,cobrarservicos) values "
                "('9','009','FILIAL','N','N','S')");
      p.roteiro.limpa();
      const QString tabela_ = QString::fromLatin1(c.Tabela);
      const QString conteudo = "select group_concat(concat(empresa,':',recno) order by recno) from " + tabela_;
      const QString antes = e.B.valor(conteudo);
      abre("select * from " + tabela_ + " order by recno");
      if (c.Move) {
        tabela.TabGen.Edit();
      } else {
        tabela.TabGen.Append();
      }
      for (const auto& [campo, v] : c.Valores)
        tabela.TabGen.FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromLatin1(v));
      EXPECT_TRUE(e.B.antesOuSegurando(c.Pela12, durante, "from empresa where", [&] { posta(tabela.TabGen); }));
      EXPECT_NE(tabela.TabGen.State(), dsBrowse);
      const QString aviso = textos().isEmpty() ? QString() : textos().last();
      EXPECT_TRUE(aviso.contains("[LOJA] foi excluído ou alterado em outra estação: nada foi gravado !!!"))
          << aviso.toStdString();
      EXPECT_EQ(e.B.valor(conteudo), antes);
      tabela.TabGen.Cancel();
    }
  }
}

// A detail row stored under a main row workstation "12" deleted since "a0"'s list
// read it: a product into a price table (which came back as a table of that
// product alone, with no name, that customers are priced by) and a question into
// a survey (a question of no survey, never asked). 12 deletes before a0's rules
// look, or after them and before a0's write reads the main row again under lock
// (12 deleting later waits for a0's write and deletes its row too); either way
// the row is refused with nothing stored, where it was stored and a0 told
// nothing.
TEST_F(TabRegrasTeste, LinhaDeDetalheDePrincipalExcluidoEmOutraEstacaoRecusada) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const struct {
    const char* nome;
    const char* detalhe;
    const char* mestre;
    const char* principal;
    const char* listaDetalhe;
    const char* exclusao;
    const char* recusaDasRegras;
    std::function<void(TDataSet&)> preenche;
  } casos[] = {
      {"produto da tabela de preço", "estoquepreco", "estoquepreco", "select * from estoquepreco where codigo=''",
       "select * from estoquepreco where tabelacodigo='1' and codigo<>''",
       "delete from estoquepreco where tabelacodigo=1",
       "Ana, a tabela de preço [1] não existe mais (foi excluída em outra estação): nada foi gravado !!!",
       [](TDataSet& d) {
         d.FieldByName("Codigo")->SetAsString("10");
         d.FieldByName("Preco")->SetAsString("5");
       }},
      {"pergunta da pesquisa", "pesquisaperdet", "pesquisaper", "select * from pesquisaper",
       "select * from pesquisaperdet where id_pergunta=(select recno from pesquisaper) order by recno",
       "delete from pesquisaper",
       "Ana, a pesquisa não existe mais (foi excluída em outra estação): nada foi gravado !!!",
       [](TDataSet& d) { d.FieldByName("pergunta")->SetAsString("Gostou do atendimento?"); }},
  };
  for (const auto& c : casos) {
    for (const bool entreRegrasEGravacao : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (entreRegrasEGravacao ? ", entre as regras e a gravação" : ", antes"));
      limpa({"estoquepreco", "estoque", "pesquisaper", "pesquisaperdet"});
      p.executa("insert into estoque (empresa,codigo,descricao) values ('LOJA','10','ARROZ')");
      p.executa(
          "insert into estoquepreco (empresa,tabelacodigo,descricao,codigo) values ('LOJA','1','ATACADO','')");
      p.executa("insert into pesquisaper (nomepesquisa) values ('ATENDIMENTO')");
      abre(QString::fromUtf8(c.principal));
      tabela.AuxGen.SQL.SetText(QString::fromUtf8(c.listaDetalhe));
      ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), tabela.AuxGen.SQL.Text()));
      p.roteiro.limpa();
      const QString exclusao = QString::fromUtf8(c.exclusao);
      if (!entreRegrasEGravacao) estacoes.B.executa(exclusao);
      kvtest::AntesDoComando outra(
          [&](const QString& sql) {
            return entreRegrasEGravacao && sql.startsWith("select 1 from " + QString::fromLatin1(c.mestre) + " where");
          },
          [&] { estacoes.B.executa(exclusao); });
      tabela.AuxGen.Append();
      c.preenche(tabela.AuxGen);
      posta(tabela.AuxGen);
      EXPECT_EQ(outra.disparou(), entreRegrasEGravacao);
      EXPECT_EQ(estacoes.B.valor("select count(*) from " + QString::fromLatin1(c.detalhe)), "0");
      const QString aviso = textos().isEmpty() ? QString() : textos().last();
      if (entreRegrasEGravacao)
        EXPECT_TRUE(aviso.contains("foi excluído ou alterado em outra estação: nada foi gravado")) << aviso.toStdString();
      else
        EXPECT_EQ(aviso, QString::fromUtf8(c.recusaDasRegras));
      tabela.AuxGen.Cancel();
    }
  }
}

// A DSST's programme typed in its detail grid is stored in the programmes'
// table under the DSST shown, and deleted from it, where the save and the
// delete always failed ("não foi possível gravar o registro !!!"). One typed
// under a DSST workstation "12" deleted since "a0" read it (before a0's rules
// look, or after them and before a0's write reads it again under lock) is
// refused with nothing stored.
TEST_F(TabRegrasTeste, ProgramaDoDsstGravadoSobOAcompanhamento) {
  limpa({"sindicatodsst", "sindicatodsstprg"});
  p.executa("insert into sindicatodsst (empresa) values ('OBRA A'),('OBRA B')");
  const QString obraB = valor("select recno from sindicatodsst where empresa='OBRA B'");
  TZQuery* dsst = tabela.Dedicado("SindicatoDsst");
  ASSERT_TRUE(AbreConsulta(dsst, p.rede(), "select * from sindicatodsst order by recno"));
  ASSERT_TRUE(dsst->Locate("recno", obraB, {}));
  tabela.CarregaDetalhe(dsst);
  TZQuery* programas = tabela.Dedicado("SindicatoDstPrg");
  ASSERT_TRUE(programas->Active());
  programas->Append();
  programas->FieldByName("programa")->SetAsString("PCMSO");
  posta(*programas);
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  EXPECT_EQ(linhas("select concat(dsst,'/',programa) from sindicatodsstprg"), QStringList({obraB + "/PCMSO"}));
  ASSERT_EQ(programas->RecordCount(), 1);
  exclui(*programas);
  EXPECT_EQ(valor("select count(*) from sindicatodsstprg"), "0");

  kvtest::DuasEstacoes estacoes(p.amb);
  const QString exclusao = "delete from sindicatodsst where recno=" + obraB;
  for (const bool entreRegrasEGravacao : {false, true}) {
    SCOPED_TRACE(entreRegrasEGravacao ? "entre as regras e a gravação" : "antes");
    p.executa("delete from sindicatodsst where recno<>" + obraB);
    if (valor("select count(*) from sindicatodsst") == "0")
      p.executa("insert into sindicatodsst (recno,empresa) values (" + obraB + ",'OBRA B')");
    p.roteiro.limpa();
    ASSERT_TRUE(AbreConsulta(dsst, p.rede(), "select * from sindicatodsst order by recno"));
    tabela.CarregaDetalhe(dsst);
    if (!entreRegrasEGravacao) estacoes.B.executa(exclusao);
    kvtest::AntesDoComando outra(
        [&](const QString& sql) { return entreRegrasEGravacao && sql.startsWith("select 1 from sindicatodsst where"); },
        [&] { estacoes.B.executa(exclusao); });
    programas->Append();
    programas->FieldByName("programa")->SetAsString("PPRA");
    posta(*programas);
    EXPECT_EQ(outra.disparou(), entreRegrasEGravacao);
    EXPECT_EQ(estacoes.B.valor("select count(*) from sindicatodsstprg"), "0");
    const QString aviso = textos().isEmpty() ? QString() : textos().last();
    if (entreRegrasEGravacao)
      EXPECT_TRUE(aviso.contains("foi excluído ou alterado em outra estação: nada foi gravado")) << aviso.toStdString();
    else
      EXPECT_EQ(aviso, "Ana, o acompanhamento de DSST não existe mais (foi excluído em outra estação): nada foi gravado !!!");
    programas->Cancel();
  }
}

// A DSST deleted takes its programmes with it, and only its own: they were left
// in the programmes' table under a DSST no longer there, shown and followed
// nowhere. One 12 stored under it since a0's list was read goes too.
TEST_F(TabRegrasTeste, DsstExcluidoLevaSeusProgramas) {
  limpa({"sindicatodsst", "sindicatodsstprg"});
  p.executa("insert into sindicatodsst (empresa) values ('OBRA A'),('OBRA B')");
  const QString obraA = valor("select recno from sindicatodsst where empresa='OBRA A'");
  const QString obraB = valor("select recno from sindicatodsst where empresa='OBRA B'");
  p.executa("insert into sindicatodsstprg (dsst,programa) values (" + obraA + ",'PCMSO'),(" + obraA + ",'PPRA'),(" +
            obraB + ",'PGR')");
  TZQuery* dsst = tabela.Dedicado("SindicatoDsst");
  ASSERT_TRUE(AbreConsulta(dsst, p.rede(), "select * from sindicatodsst order by recno"));
  ASSERT_TRUE(dsst->Locate("recno", obraA, {}));
  exclui(*dsst);
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  EXPECT_EQ(linhas("select empresa from sindicatodsst"), QStringList({"OBRA B"}));
  EXPECT_EQ(linhas("select concat(dsst,'/',programa) from sindicatodsstprg"), QStringList({obraB + "/PGR"}));

  kvtest::DuasEstacoes estacoes(p.amb);
  ASSERT_TRUE(AbreConsulta(dsst, p.rede(), "select * from sindicatodsst order by recno"));
  ASSERT_TRUE(dsst->Locate("recno", obraB, {}));
  kvtest::AntesDoComando outra([](const QString& sql) { return sql.startsWith("delete from sindicatodsst "); },
                               [&] {
                                 estacoes.B.executa("insert into sindicatodsstprg (dsst,programa) values (" + obraB +
                                                    ",'LTCAT')");
                               });
  exclui(*dsst);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(estacoes.B.valor("select count(*) from sindicatodsst"), "0");
  EXPECT_EQ(estacoes.B.valor("select count(*) from sindicatodsstprg"), "0");
}

}  // namespace
}  // namespace kvtest
