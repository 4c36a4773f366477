// The NFS-e screen's opening and the company's settings on the test server:
// the movement's tables and taker by its prefix, the destination code, the
// items' quantity and weight in the workstation's dadosnf, the dates, the
// total's guard, the logo without a file, and the settings' round trip.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/core/SessaoCaixa.h"
#include "fiscal/nfse/NFSeTelaRegras.h"
#include "fiscal/nfse/tests/NFSeForaDaVendaTeste.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

using namespace nfse;

class NFSeTela : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    for (const char* t : {"os", "osdet", "producao", "produtos", "venda", "vendadet", "estoque", "empresa", "cliente",
                          "fornec", "cidade"})
      p.executa(QStringLiteral("delete from ") + t);
    p.executa("insert into empresa (descricao,cnpj,RazaoSocial,fantasia,cidade,SiglaEstado,InscricaoMunicipal,"
              "endereco,telefone) values ('LOJA','11.222.333/0001-81','Oficina São José','Oficina',"
              "'Florianópolis','SC','12.345-6','Rua A, 10','(48) 3222-1100')");
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Florianópolis','4205407'),('Curitiba','4106902')");
    p.executa("insert into cliente (fantasia,nome,cgc,uf,cidade,email,pais) values "
              "('DENTRO','Cliente Dentro','12.345.678/0001-90','SC','Florianópolis','a@b.c','Brasil'),"
              "('FORA','Cliente Fora','','PR','Curitiba','',''),('LONGE','Cliente Longe','','ex','','','Japão')");
    p.executa("insert into fornec (fantasia,nome,cgc,uf,cidade) values ('DENTRO','Fornecedor Dentro','','PR','')");
    s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  }
  void cabecalho(const char* tabela, const char* numero, const char* total, const char* emissao = "null") {
    p.executa(QStringLiteral("insert into %1 (numero,empresa,total,emissao,nf,rps,acrescimototal) values "
                             "('%2','LOJA',%3,%4,'','',1234.5)")
                  .arg(QLatin1String(tabela), QLatin1String(numero), QLatin1String(total), QLatin1String(emissao)));
  }
  QString local(const QString& sql) {
    TZQuery q(s.Local ? s.Local : s.Rede);
    q.SQL.Add(sql);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0)->AsString();
  }
  void localExec(const QString& sql) {
    TZQuery q(s.Local ? s.Local : s.Rede);
    q.SQL.Add(sql);
    q.ExecSQL();
  }
  // The workstation's dadosnf holding only the rows given, for the opening to total.
  QString dadosNf(const char* Linhas) {
    const QString tabela = s.TabelaMaquina("dadosnf");
    localExec("delete from " + tabela);
    localExec("insert into " + tabela + " (transqtde,transpesobruto,TransPesoLiquido) values " + QLatin1String(Linhas));
    return tabela;
  }
  Partida p;
  SessaoCaixa s;
};

TEST_F(NFSeTela, TabelasTomadorEDestinoPeloMovimento) {
  cabecalho("os", "OS-000012", "10");
  cabecalho("producao", "OP-000003", "10");
  cabecalho("venda", "VN-000001", "10");
  cabecalho("venda", "VN-000002", "10");
  cabecalho("venda", "DF-000009", "10");
  struct Caso {
    const char* numero;
    const char* parte;
    const char* tabela;
    const char* razao;
    const char* dest;
  };
  for (const Caso& c : {Caso{"OS-000012", "DENTRO", "os", "Cliente Dentro", "1"},
                        Caso{"OP-000003", "FORA", "producao", "Cliente Fora", "2"},
                        Caso{"VN-000001", "LONGE", "venda", "Cliente Longe", "3"},
                        Caso{"VN-000002", "NINGUEM", "venda", "", ""},
                        Caso{"DF-000009", "DENTRO", "venda", "Fornecedor Dentro", ""}}) {
    AberturaNFSe a;
    ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", c.numero, c.parte, "", a)) << c.numero;
    EXPECT_TRUE(a.CabecalhoAchado) << c.numero;
    EXPECT_EQ(a.Tela.Tabelas.Cabecalho, QLatin1String(c.tabela)) << c.numero;
    EXPECT_EQ(a.Tela.ClienteRazaoSocial, QLatin1String(c.razao)) << c.numero;
    EXPECT_EQ(a.Tela.DestIdDest, QLatin1String(c.dest)) << c.numero;
    EXPECT_FALSE(a.Recusa) << c.numero;
  }
  // The issuer's fields as the screen shows them.
  AberturaNFSe a;
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
  EXPECT_EQ(a.Tela.EmitCNPJ, "11.222.333/0001-81");
  EXPECT_EQ(a.Tela.EmitInscricaoMunicipal, "123456");
  EXPECT_EQ(a.Tela.EmitRazao, "Oficina Sao Jose");
  EXPECT_EQ(a.Tela.EmitLogradouro, "Rua A  10");
  EXPECT_EQ(a.Tela.EmitCodCidade, "4205407");
  EXPECT_EQ(a.Tela.ClienteCodigoCidade, "4205407");
  EXPECT_EQ(a.Tela.ClienteCnpj, "12.345.678/0001-90");
  EXPECT_EQ(a.Tela.ClientePais, "BRASIL");
  EXPECT_EQ(a.Tela.AcrescimoTotal, "1.234,50");
}

// A taker's trade name another shop's customer or supplier bears too (entered
// first): LOJA's note is taken by LOJA's party, where it carried that one's
// name and CNPJ.
TEST_F(NFSeTela, TomadorDaEmpresaDaNota) {
  cabecalho("os", "OS-000012", "10");
  cabecalho("venda", "DF-000009", "10");
  p.executa("insert into cliente (fantasia,nome,cgc,empresa) values ('DUPLO','Duplo de Fora','99.888.777/0001-66',"
            "'OUTRA'),('DUPLO','Duplo Daqui','12.345.678/0001-90','LOJA')");
  p.executa("insert into fornec (fantasia,nome,cgc,empresa) values ('DUPLO','Fornecedor de Fora','99.888.777/0001-66',"
            "'OUTRA'),('DUPLO','Fornecedor Daqui','12.345.678/0001-90','LOJA')");
  for (const auto& [numero, razao] : {std::pair{"OS-000012", "Duplo Daqui"}, std::pair{"DF-000009", "Fornecedor Daqui"}}) {
    AberturaNFSe a;
    ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", numero, "DUPLO", "", a)) << numero;
    EXPECT_EQ(a.Tela.ClienteRazaoSocial, QLatin1String(razao)) << numero;
    EXPECT_EQ(a.Tela.ClienteCnpj, "12.345.678/0001-90") << numero;
  }
}

TEST_F(NFSeTela, QuantidadePesoEDatas) {
  FixaRelogio("05/03/2026 10:00:00");
  cabecalho("os", "OS-000012", "10");
  cabecalho("os", "OS-000013", "10", "'2026-02-01 09:30:00'");
  p.executa("insert into estoque (empresa,codigo,descricao,peso,codigocnae) values ('LOJA','P1','Peca',1.5,'4520001')");
  p.executa("insert into osdet (numero,empresa,codigo,qtde) values ('OS-000012','LOJA','P1',2),"
            "('OS-000012','LOJA','SEM',3)");
  const QString tabela = dadosNf("(0,0,0),(1,1,1)");
  AberturaNFSe a;
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "descricao", a));
  EXPECT_DOUBLE_EQ(a.Quantidade, 5);
  EXPECT_DOUBLE_EQ(a.PesoBruto, 6);
  EXPECT_EQ(a.Tela.EmitCodCNAE, "");  // the last item, not found, decides
  EXPECT_EQ(a.Tela.Ordem, "descricao");
  // Every row of the workstation's table receives the totals.
  EXPECT_EQ(local("select group_concat(concat(transqtde+0,'/',transpesobruto+0,'/',TransPesoLiquido+0)) from " +
                  tabela),
            "5/6/6,5/6/6");
  EXPECT_EQ(a.Tela.DataEmissao, "05/03/2026");
  EXPECT_EQ(a.Tela.DataSaida, "05/03/2026");
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000013", "DENTRO", "", a));
  EXPECT_EQ(a.Tela.DataEmissao, "01/02/2026");
  EXPECT_DOUBLE_EQ(a.Quantidade, 0);
}

// A line in a related unit is one volume a unit and weighs the stocked units it
// holds: two boxes of 12 of a 1,5 kg part weigh 36, 500 g of it (a unit of
// 0,001) 0,75, and a product without a stock row weighs its units.
TEST_F(NFSeTela, PesoDaUnidadeRelacionadaEmUnidadesDoEstoque) {
  cabecalho("os", "OS-000012", "10");
  p.executa("insert into estoque (empresa,codigo,descricao,peso,codigocnae) values ('LOJA','P1','Peca',1.5,'4520001')");
  p.executa("insert into osdet (numero,empresa,codigo,qtde,qtderelacionada) values "
            "('OS-000012','LOJA','P1',2,12),('OS-000012','LOJA','P1',500,0.001),('OS-000012','LOJA','P1',1,0),"
            "('OS-000012','LOJA','SEM',3,10)");
  const QString tabela = dadosNf("(0,0,0)");
  AberturaNFSe a;
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
  EXPECT_DOUBLE_EQ(a.Quantidade, 506);
  EXPECT_DOUBLE_EQ(a.PesoBruto, 36 + 0.75 + 1.5 + 30);
  EXPECT_EQ(local("select concat(transqtde+0,'/',transpesobruto+0,'/',TransPesoLiquido+0) from " + tabela),
            "506/68.25/68.25");
}

// An item that is not the movement's sale, removed (kind "R") or given back
// in an exchange (kind "X", or "[Troca]" in its text), counts in neither the
// quantity nor the weight, nor gives the CNAE, as the last item would.
TEST_F(NFSeTela, ItemForaDaVendaNaoContaNaQuantidadeNemNoPeso) {
  cabecalho("os", "OS-000012", "10");
  p.executa("insert into estoque (empresa,codigo,descricao,peso,codigocnae) values ('LOJA','P1','Peca',1.5,'4520001'),"
            "('LOJA','P2','Outra',4,'9999999')");
  for (const kvtest::LinhaForaDaVendaNFSe& c : kvtest::kLinhasForaDaVendaNFSe) {
    SCOPED_TRACE(c.Detalhada);
    p.executa("delete from osdet");
    p.executa(QStringLiteral("insert into osdet (numero,empresa,codigo,qtde,tipo,detalhada) values "
                             "('OS-000012','LOJA','P1',2,'0','Peca'),('OS-000012','LOJA','P2',7,'%1','%2')")
                  .arg(QLatin1String(c.Tipo), QLatin1String(c.Detalhada)));
    AberturaNFSe a;
    ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
    EXPECT_DOUBLE_EQ(a.Quantidade, 2);
    EXPECT_DOUBLE_EQ(a.PesoBruto, 3);
    EXPECT_EQ(a.Tela.EmitCodCNAE, "4520001");
  }
}

TEST_F(NFSeTela, TotalZeradoOuNegativoRecusado) {
  struct Caso {
    const char* total;
    bool recusa;
  };
  int n = 0;
  for (const Caso& c : {Caso{"0", true}, Caso{"-5", true}, Caso{"0.5", false}}) {
    const QString numero = QStringLiteral("OS-%1").arg(++n, 6, 10, QLatin1Char('0'));
    cabecalho("os", numero.toLatin1().constData(), c.total);
    AberturaNFSe a;
    ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", numero, "DENTRO", "", a));
    ASSERT_EQ(a.Recusa.has_value(), c.recusa) << c.total;
    if (c.recusa) {
      EXPECT_EQ(a.Recusa->Texto, QStringLiteral(", o valor total do movimento está zerado. Favor verifique!."));
      EXPECT_EQ(a.Recusa->Titulo, QStringLiteral("Atenção !!!"));
    }
  }
}

TEST_F(NFSeTela, ConfiguracaoPadraoEIdaEVolta) {
  // Empty columns: homologation, asynchronous, printRPS, e-mail ticked.
  const auto vazia = LeConfiguracaoNFSe(p.rede(), "LOJA");
  ASSERT_TRUE(vazia);
  EXPECT_EQ(vazia->Ambiente, 1);
  EXPECT_EQ(vazia->TipoEnvio, 1);
  EXPECT_EQ(vazia->Impressao, 0);
  EXPECT_TRUE(vazia->EnviarEmail);
  EXPECT_FALSE(LeConfiguracaoNFSe(p.rede(), "OUTRA"));

  ConfiguracaoNFSe c;
  c.Natureza = ItensNaturezaTrib().at(2);
  c.Regime = ItensRegEspTrib().at(5);
  c.Tipo = ItensTipoTrib().at(5);
  c.Incentivo = ItensIncCultural().at(1);
  c.Iss = ItensIssRetido().at(1);
  c.Codigo = "1401";
  c.EnviarEmail = false;
  c.NomeCertificado = "LOJA:11222333000181";
  c.Logo = "C:\\Logos\\a.bmp";
  c.Ambiente = 0;
  c.TipoEnvio = 0;
  c.Impressao = 1;
  QString erro;
  ASSERT_TRUE(GravaConfiguracaoNFSe(p.rede(), "LOJA", c, &erro)) << erro.toStdString();
  EXPECT_EQ(p.valor("select concat(nfseRegime,'|',nfseNomePrestadorLogo,'|',nfseEmail,'|',nfseAmbiente) from empresa"),
            "6 - Micro. e Emp. Peq. Porte, (ME EPP) |C:|Logos|a.bmp|N|0");
  const auto lida = LeConfiguracaoNFSe(p.rede(), "LOJA");
  ASSERT_TRUE(lida);
  EXPECT_EQ(IndiceItemNFSe(ItensRegEspTrib(), lida->Regime), 5);
  EXPECT_EQ(IndiceItemNFSe(ItensTipoTrib(), lida->Tipo), 5);
  EXPECT_EQ(IndiceItemNFSe(ItensNaturezaTrib(), lida->Natureza), 2);
  EXPECT_EQ(lida->Logo, "C:\\Logos\\a.bmp");
  EXPECT_FALSE(lida->EnviarEmail);
  EXPECT_EQ(lida->Ambiente, 0);
  EXPECT_EQ(lida->TipoEnvio, 0);
  EXPECT_EQ(lida->Impressao, 1);
  // Without its trailing blank a stored text is none of the items.
  EXPECT_EQ(IndiceItemNFSe(ItensRegEspTrib(), lida->Regime.trimmed()), -1);
  // A Linux path is stored as it is.
  c.Logo = "/srv/loja/logo.bmp";
  ASSERT_TRUE(GravaConfiguracaoNFSe(p.rede(), "LOJA", c));
  EXPECT_EQ(p.valor("select nfseNomePrestadorLogo from empresa"), "/srv/loja/logo.bmp");
}

// Two workstations: given the settings as read, a save writes only what its
// user changed, so another workstation's change of the others stays; with
// nothing changed nothing is written.
TEST_F(NFSeTela, GravacaoEscreveSoOQueMudouDesdeALeitura) {
  p.executa("update empresa set nfseCodigo='1401',nfseAmbiente='1' where descricao='LOJA'");
  const auto lida = LeConfiguracaoNFSe(p.rede(), "LOJA");
  ASSERT_TRUE(lida);
  // Meanwhile the other workstation changes the municipal tax code.
  p.executa("update empresa set nfseCodigo='0107' where descricao='LOJA'");
  ConfiguracaoNFSe c = *lida;
  c.Ambiente = 0;
  ASSERT_TRUE(GravaConfiguracaoNFSe(p.rede(), "LOJA", c, nullptr, &*lida));
  EXPECT_EQ(p.valor("select concat(nfseCodigo,'|',nfseAmbiente,'|',coalesce(nfseEmail,'')) from empresa "
                    "where descricao='LOJA'"),
            "0107|0|");
  p.executa("update empresa set nfseAmbiente='1' where descricao='LOJA'");
  ASSERT_TRUE(GravaConfiguracaoNFSe(p.rede(), "LOJA", c, nullptr, &c));
  EXPECT_EQ(p.valor("select nfseAmbiente from empresa where descricao='LOJA'"), "1");
  // Without what was read every column is written, as before.
  ASSERT_TRUE(GravaConfiguracaoNFSe(p.rede(), "LOJA", c));
  EXPECT_EQ(p.valor("select concat(nfseCodigo,'|',nfseAmbiente) from empresa where descricao='LOJA'"), "1401|0");
}

// Two workstations: a company another workstation renamed or deleted since the
// screen read its settings takes nothing, and the save is told as refused, not
// done; the row under the new name keeps what it had.
TEST_F(NFSeTela, GravacaoDeEmpresaRenomeadaOuExcluidaEmOutraEstacaoRecusada) {
  for (const char* outra : {"update empresa set descricao='LOJA CENTRO' where descricao='LOJA'",
                            "delete from empresa where descricao='LOJA'"}) {
    SCOPED_TRACE(outra);
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,nfseCodigo,nfseAmbiente) values ('LOJA','1401','1')");
    const auto lida = LeConfiguracaoNFSe(p.rede(), "LOJA");
    ASSERT_TRUE(lida);
    p.executa(outra);
    ConfiguracaoNFSe c = *lida;
    c.Ambiente = 0;
    for (const ConfiguracaoNFSe* antes : {&*lida, static_cast<const ConfiguracaoNFSe*>(nullptr)}) {
      QString erro;
      EXPECT_FALSE(GravaConfiguracaoNFSe(p.rede(), "LOJA", c, &erro, antes));
      EXPECT_EQ(erro, "a empresa [LOJA] não existe mais, foi alterada ou excluída em outra estação: nada foi gravado");
    }
    EXPECT_EQ(p.valor("select count(*) from empresa where descricao='LOJA'"), "0");
    EXPECT_EQ(p.valor("select coalesce(max(concat(nfseCodigo,'|',nfseAmbiente)),'') from empresa"),
              QString::fromLatin1(QByteArray(outra).startsWith("update") ? "1401|1" : ""));
  }
}

TEST_F(NFSeTela, LogoSemArquivoLimpoAoAbrir) {
  QTemporaryDir pasta;
  const QString existe = pasta.filePath("logo.bmp");
  QFile f(existe);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("BM");
  f.close();
  cabecalho("os", "OS-000012", "10");
  p.executa(QStringLiteral("update empresa set nfseNomePrestadorLogo='%1'").arg(existe));
  AberturaNFSe a;
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
  EXPECT_FALSE(a.AvisoLogo);
  EXPECT_EQ(a.Config.Logo, existe);

  p.executa("update empresa set nfseNomePrestadorLogo='/nao/existe/logo.bmp'");
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
  ASSERT_TRUE(a.AvisoLogo);
  EXPECT_TRUE(a.AvisoLogo->Texto.startsWith(", não foi encontrado o arquivo de logo"));
  EXPECT_TRUE(a.AvisoLogo->Texto.contains("/nao/existe/logo.bmp, para evitar problemas"));
  EXPECT_TRUE(a.Config.Logo.isEmpty());
  EXPECT_EQ(p.valor("select nfseNomePrestadorLogo from empresa"), "");
  // A missing logo stored by older data with its own backslashes is cleared too.
  p.executa(R"(update empresa set nfseNomePrestadorLogo='C:\\nao\\existe\\logo.bmp')");
  ASSERT_EQ(p.valor("select nfseNomePrestadorLogo from empresa"), R"(C:\nao\existe\logo.bmp)");
  ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
  ASSERT_TRUE(a.AvisoLogo);
  EXPECT_EQ(p.valor("select nfseNomePrestadorLogo from empresa"), "");
  // Another workstation sets a logo it has between the reading and the
  // clearing: its logo stays.
  {
    DuasEstacoes e(p.amb);
    p.executa("update empresa set nfseNomePrestadorLogo='/nao/existe/logo.bmp'");
    AntesDoComando antes([](const QString& Sql) { return Sql.contains(QLatin1String("nfseNomePrestadorLogo=''")); },
                         [&] { e.B.executa(QStringLiteral("update empresa set nfseNomePrestadorLogo='%1'").arg(existe)); });
    ASSERT_TRUE(AbreMovimentoNFSe(s, "LOJA", "OS-000012", "DENTRO", "", a));
    EXPECT_TRUE(antes.disparou());
    EXPECT_EQ(p.valor("select nfseNomePrestadorLogo from empresa"), existe);
  }
  const QString log = p.amb.log().join('\n');
  EXPECT_TRUE(log.contains("|Nfe|", Qt::CaseInsensitive) && log.contains("não foi encontrado o arquivo de logo"))
      << log.toStdString();
}

}  // namespace
}  // namespace kvtest
