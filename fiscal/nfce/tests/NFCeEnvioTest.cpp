// The NFC-e screen's note and its build and send, on the test server and the
// local test authority: the note of a foreign supplier's purchase with references,
// download parties, import declarations and the tax formula validates against the
// official schema; a stored sale is numbered, sent, authorised and recorded; a
// preview numbers and sends nothing; the 5,001st reference refuses the note; NCM
// and PIS/COFINS refusals come before the numbering; a rejection naming an item
// names its code, and a duplicate of an offline key makes the note offline again;
// the authority is asked three times before the contingency question.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/tests/DanfeOutroTipoTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvImpressoras.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

using nfcetela::FluxoNFCe;
using nfcetela::PedidoCancelamento;
using nfcetela::ResultadoCancelamento;

class EnvioNFCe : public ::testing::Test {
protected:
  void SetUp() override {
    schemas_ = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    if (schemas_.isEmpty()) GTEST_SKIP() << "shared schemas missing";
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    emitirnfcefinalvenda = false;
    kv::teste::defineEscalaPausasNFCe(1000);
    aut_ = std::make_unique<kvtest::AutoridadeTeste>(schemas_);
    aut_->inicia();
    QFile f(dir_.filePath(QStringLiteral("servicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(aut_->tabelaServicos().toUtf8());
    f.close();
    ImplantacaoNFCe.ServicosNFCe = f.fileName();
    ImplantacaoNFCe.ArquivoCANFCe = aut_->arquivoCA();
    InstalaServicosSchemas();  // the program's own schema package, as the program installs it
    ASSERT_TRUE(VerificaSchemas(true));
    for (const char* t : {"danfe", "venda", "vendadet", "cliente", "fornec", "estoque", "recpag", "nfeconhecimento",
                          "configfiscal", "impostoformula"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p_.executa("delete from empresa where descricao='LOJA'");
    p_.executa(
        "insert into empresa (descricao,cnpj,fantasia,RazaoSocial,Cidade,SiglaEstado,Endereco,numero,bairro,"
        "cep,telefone,InscricaoEstadual,SpedContadorCpf,serienotafiscal,NfceToken,NfceCSC) values ('LOJA',"
        "'11.222.333/0001-81','Loja Centro','Loja Centro Comercio Ltda','São Paulo','SP','Rua Augusta','100',"
        "'Consolacao','01305-000','1133330000','110042490114','123.456.789-09','1','000001',"
        "'A1B2C3D4E5F6G7H8')");
    p_.executa("delete from cidade where cidadecodigo='3550308'");
    p_.executa("insert into cidade (cidadecodigo,cidade) values ('3550308','São Paulo')");
    const auto& ct = kvtest::certificadosTeste();
    p_.executa(QStringLiteral("insert into configfiscal (id_empresa,caminho,senha,nfceambiente,nfceformaemissao,crt) "
                              "select recno,%1,%2,'1','0','3' from empresa where descricao='LOJA'")
                   .arg(EntreAspas(ct.pfxEmpresa()), EntreAspas(ct.senha)));
    p_.executa(
        "insert into cliente (fantasia,nome,cpf,pais) values ('MARIA','Maria da Conceicao','123.456.789-09',"
        "'Brasil')");
    p_.executa(
        "insert into estoque (empresa,codigo,ncm,tributaria,piscst,cofcst,peso,pesoliquido,icms,"
        "CodigoFabricanteImportacao) values ('LOJA','A','22021000','000','01','01',1,1,18,'FAB-A'),"
        "('LOJA','B','22021000','000','01','01',1,1,18,'')");
    TabelaBalcaoMaquina.clear();
    // The DANFE goes to a raw file target of the test.
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos({{QStringLiteral("NFCE"), kv::impressao::TipoImpressora::Arquivo,
                                 dir_.filePath(QStringLiteral("danfe/d.prn")), kv::impressao::FormatoAlvo::Bruto}});
    ImpressoraNotaConsumidor = QStringLiteral("NFCE");
  }
  void TearDown() override {
    ImplantacaoNFCe = TImplantacaoNFCe();
    kv::impressao::DefineAlvos({});
    kv::teste::defineEscalaPausasNFCe(1);
  }
  void venda(const QString& numero, const QString& cliente) {
    p_.executa(QStringLiteral("insert into venda (empresa,numero,cliente,natureza,nf,modelo,serie,total,tipo) values "
                              "('LOJA',%1,%2,'5102','','65','1',30,'1')")
                   .arg(EntreAspas(numero), EntreAspas(cliente)));
    p_.executa(
        QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,precovenda,"
                       "total,tipo,natureza,sittrib,icms,piscst,cofcst,vldesconto) values "
                       "('LOJA',%1,'A','Agua mineral','Agua mineral',2,'UN',5,10,'1','5102','000',18,'01','01',"
                       "1),('LOJA',%1,'B','Suco de uva','Suco de uva',1,'UN',20,20,'1','5102','000',18,'01','01',"
                       "0)")
            .arg(EntreAspas(numero)));
    p_.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,"
                              "valororiginal,datavencimento,datapagamento,tipo,tipolancamento) values "
                              "('LOJA',%1,%2,'DINHEIRO',30,30,'2024-03-05','2024-03-05','4','NORMAL')")
                   .arg(EntreAspas(numero + QStringLiteral("-F01")), EntreAspas(cliente)));
  }
  // A stored sale of MARIA loaded into the screen's flow.
  void carrega(FluxoNFCe& f, const QString& numero) {
    venda(numero, QStringLiteral("MARIA"));
    mostra(f, numero);
  }
  // A stored sale of MARIA issued by the NFC-e screen's "Gera e envia" or by
  // the till's issue.
  void emiteVenda(const QString& numero, bool pelaTela) {
    if (pelaTela) {
      FluxoNFCe f;
      carrega(f, numero);
      ASSERT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
    } else {
      venda(numero, QStringLiteral("MARIA"));
      GerarNFCe(QStringLiteral("LOJA"), numero, true);
    }
  }
  // The stored sale Numero moved, header and items, to the service orders'
  // tables (a DAV, a service order).
  void paraOs(const QString& numero) {
    p_.executa(QStringLiteral("insert into os (empresa,numero,cliente,natureza,nf,modelo,serie,total,tipo,"
                              "destinatario) select empresa,numero,cliente,natureza,nf,modelo,serie,total,tipo,"
                              "destinatario from venda where numero=%1")
                   .arg(EntreAspas(numero)));
    p_.executa(QStringLiteral("insert into osdet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,precovenda,"
                              "total,tipo,natureza,sittrib,icms,piscst,cofcst,vldesconto) select empresa,numero,"
                              "codigo,descricao,detalhada,qtde,unidade,precovenda,total,tipo,natureza,sittrib,icms,"
                              "piscst,cofcst,vldesconto from vendadet where numero=%1")
                   .arg(EntreAspas(numero)));
    for (const char* t : {"vendadet", "venda"})
      p_.executa(QStringLiteral("delete from %1 where numero=%2").arg(QLatin1String(t), EntreAspas(numero)));
  }
  static void mostra(FluxoNFCe& f, const QString& numero) {
    ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                    QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString())
                    .Pronta);
  }
  // The import declaration typed on the screen.
  static void declaracao(FluxoNFCe& f) {
    f.Doc.EdtDeclaNumerodi = QStringLiteral("2400123456");
    f.Doc.EdtDeclaDatadi = QStringLiteral("01/03/2024");
    f.Doc.EdtDeclaLocal = QStringLiteral("Santos");
    f.Doc.EdtDeclaUF = QStringLiteral("SP");
    f.Doc.EdtDeclaDataDesem = QStringLiteral("04/03/2024");
    f.Doc.EdtDeclaCodExportador = QStringLiteral("EXP01");
    f.Doc.EdtCodigoFabricante = QStringLiteral("FAB-PADRAO");
  }
  // A sale of three lines of one unit at Preco on the screen, its header total
  // Total, with a freight of 10,00 typed there.
  void tresItensComFreteNaTela(FluxoNFCe& f, const QString& numero, const QString& Preco, const QString& Total,
                               const QString& Nf) {
    venda(numero, QStringLiteral("MARIA"));
    p_.executa(QStringLiteral("update vendadet set qtde=1,precovenda=%2,total=%2,vldesconto=0 where numero=%1")
                   .arg(EntreAspas(numero), Preco));
    p_.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,precovenda,"
                              "total,tipo,natureza,sittrib,icms,piscst,cofcst,vldesconto) select empresa,numero,codigo,"
                              "descricao,detalhada,qtde,unidade,precovenda,total,tipo,natureza,sittrib,icms,piscst,"
                              "cofcst,vldesconto from vendadet where numero=%1 and codigo='B'")
                   .arg(EntreAspas(numero)));
    p_.executa(QStringLiteral("update venda set total=%2 where numero=%1").arg(EntreAspas(numero), Total));
    ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                    QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString())
                    .Pronta)
        << p_.roteiro.textos().join(u'\n').toStdString();
    f.Doc.FreteDosItens = false;
    f.Doc.EdtFreteValor = QStringLiteral("10,00");
    f.Doc.EdtNumeroNF = Nf;
  }
  // A purchase from the foreign supplier ACME loaded on the screen with its
  // declaration, the items changed by Itens (an update's "set" list), and the
  // note the screen builds of it; null when refused.
  const TNFe* compraEstrangeira(FluxoNFCe& f, const QString& numero, const QString& nf, const QString& Itens) {
    p_.executa("insert into fornec (fantasia,nome,cgc,pais) values ('ACME','Acme Trading Co','','ESTADOS UNIDOS')");
    venda(numero, QStringLiteral("ACME"));
    p_.executa(QStringLiteral("update venda set natureza='1102' where numero=%1").arg(EntreAspas(numero)));
    p_.executa(QStringLiteral("update vendadet set natureza='1102',%2 where numero=%1").arg(EntreAspas(numero), Itens));
    const bool pronta = f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                            QStringLiteral("ACME"), QStringLiteral("codigo"), false, QString())
                            .Pronta;
    EXPECT_TRUE(pronta);
    if (!pronta) return nullptr;
    declaracao(f);
    f.Doc.EdtNumeroNF = nf;
    NotaFiscal* n = monta(f, numero);
    return n ? &n->NFe : nullptr;
  }
  // The note of the loaded document as the screen builds it; null when refused.
  NotaFiscal* monta(FluxoNFCe& f, const QString& numero) {
    PreparaNFCe(QStringLiteral("LOJA"), numero);
    const QString falha = f.MontaNota();
    EXPECT_EQ(falha, QString()) << p_.roteiro.textos().join(u'\n').toStdString();
    return falha.isEmpty() ? KvNFCe().NotasFiscais().GetItem(0) : nullptr;
  }
  // The volume of the note a background re-send of the movement builds, on a
  // connection and context of its own.
  void confereVolumeDoReenvio(const QString& numero, const QString& nf, int qVol, double pesoB, double pesoL) {
    TZConnection conexao(QStringLiteral("Reenvio"));
    CopiaConexaoRede(&conexao);
    conexao.Connect();
    nfce::ContextoNFCe contexto(&conexao);
    FluxoNFCe r(true, &contexto);
    ASSERT_TRUE(r.CarregaVendaReenvio(QStringLiteral("LOJA"), numero, QStringLiteral("MARIA"), QStringLiteral("codigo")));
    r.Doc.EdtNumeroNF = nf;
    contexto.PreparaNFCe(QStringLiteral("LOJA"), numero);
    ASSERT_EQ(r.MontaNota(), QString()) << p_.roteiro.textos().join(u'\n').toStdString();
    NotaFiscal* n = contexto.notaAtual();
    ASSERT_TRUE(n);
    ASSERT_EQ(n->NFe.transp.vol.Count(), 1);
    const TVolCollectionItem* v = n->NFe.transp.vol.GetItem(0);
    EXPECT_EQ(v->qVol, qVol);
    EXPECT_DOUBLE_EQ(double(v->pesoB), pesoB);
    EXPECT_DOUBLE_EQ(double(v->pesoL), pesoL);
  }
  // Offline with the authority reachable: staying offline and going on in
  // contingency builds a signed note kept for the later send.
  void emiteOffLine(FluxoNFCe& f) {
    f.Doc.EdtMotivoContingencia = QStringLiteral("Sem acesso a internet");
    f.Doc.EdtDataHoraContingencia = QStringLiteral("05/03/2024 10:00:00");
    p_.roteiro.responde(QStringLiteral("NAO"));  // stay offline
    p_.roteiro.responde(QStringLiteral("SIM"));  // go on in contingency
    ASSERT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  }
  QString schemas_;
  QTemporaryDir dir_;
  std::unique_ptr<kvtest::AutoridadeTeste> aut_;
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal final_{emitirnfcefinalvenda}, balcao_{TabelaBalcaoMaquina},
      impressora_{ImpressoraNotaConsumidor}, piscofins_{nfeexigepiscofins, false};
};

TEST_F(EnvioNFCe, NotaDaTelaComReferenciasImportacaoEFormulaValidaNoEsquema) {
  p_.executa("insert into fornec (fantasia,nome,cgc,pais) values ('ACME','Acme Trading Co','','ESTADOS UNIDOS')");
  venda(QStringLiteral("CP-00000007/24"), QStringLiteral("ACME"));
  p_.executa("update venda set natureza='1102' where numero='CP-00000007/24'");
  p_.executa("update vendadet set natureza='1102',valorimportacao=2,despesaaduaneira=1 where numero='CP-00000007/24'");
  // The formula is the issuing company's box; the shop-wide list has no such option.
  p_.executa("update empresa set usarformulapersonalizadaicm='T' where descricao='LOJA'");
  p_.executa(
      "insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
      "(1,'total*2','total*0.18','0','0')");
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"),
                                  QStringLiteral("CP-00000007/24"), QStringLiteral("ACME"), QStringLiteral("codigo"),
                                  false, QString())
                  .Pronta);
  FluxoNFCe::Referencia r;
  r.Chave = QStringLiteral("35240311222333000181550010000000011000000010");
  EXPECT_EQ(f.IncluiReferencia(r), QString());
  r = FluxoNFCe::Referencia{QStringLiteral("Nota Fiscal"), QString(),
                            QStringLiteral("003"),         QStringLiteral("000001234"),
                            QStringLiteral("02"),          QStringLiteral("SP"),
                            QStringLiteral("03/24"),       QStringLiteral("11.222.333/0001-81")};
  EXPECT_EQ(f.IncluiReferencia(r), QString());
  r = FluxoNFCe::Referencia{QStringLiteral("Produtor"), QString(),
                            QStringLiteral("1"),        QStringLiteral("55"),
                            QStringLiteral("04"),       QStringLiteral("MG"),
                            QStringLiteral("2403"),     QStringLiteral("11222333000181"),
                            QStringLiteral("ISENTO")};
  EXPECT_EQ(f.IncluiReferencia(r), QString());
  r = FluxoNFCe::Referencia();
  r.Tipo = QStringLiteral("Cupom");
  r.Modelo = QStringLiteral("2D");
  r.Ecf = QStringLiteral("001");
  r.Coo = QStringLiteral("000321");
  EXPECT_EQ(f.IncluiReferencia(r), QString());
  r = FluxoNFCe::Referencia();
  r.Chave = QStringLiteral("35240111444777000161570010000000991000000991");
  EXPECT_EQ(f.IncluiReferencia(r), QString());
  f.Doc.LboxCpjCnpjAutXml << QStringLiteral("11222333000181");
  declaracao(f);
  f.Doc.EdtNumeroNF = QStringLiteral("000123");

  PreparaNFCe(QStringLiteral("LOJA"), QStringLiteral("CP-00000007/24"));
  ASSERT_EQ(f.MontaNota(), QString());
  NotaFiscal* n = KvNFCe().NotasFiscais().GetItem(0);
  const TNFe& nfe = n->NFe;
  ASSERT_EQ(nfe.ide.NFref.Count(), 5);
  EXPECT_EQ(nfe.ide.NFref.GetItem(0)->refNFe, QStringLiteral("35240311222333000181550010000000011000000010"));
  // The paper note's model and series as typed, where model 01 of series 1 went.
  EXPECT_EQ(nfe.ide.NFref.GetItem(1)->refNF.mod, 2);
  EXPECT_EQ(nfe.ide.NFref.GetItem(1)->refNF.serie, 3);
  // The month typed as the panel asks it ("mm/aa") goes as AAMM, where "03/24" went.
  EXPECT_EQ(nfe.ide.NFref.GetItem(1)->refNF.AAMM, QStringLiteral("2403"));
  EXPECT_EQ(nfe.ide.NFref.GetItem(2)->refNFP.AAMM, QStringLiteral("2403"));
  EXPECT_EQ(nfe.ide.NFref.GetItem(2)->refNFP.IE, QStringLiteral("ISENTO"));
  EXPECT_EQ(nfe.ide.NFref.GetItem(3)->refECF.nCOO, QStringLiteral("000321"));
  // A key chosen as a CT-e (model 57) goes as one, where it went as an NF-e's.
  EXPECT_EQ(nfe.ide.NFref.GetItem(4)->refCTe, QStringLiteral("35240111444777000161570010000000991000000991"));
  EXPECT_TRUE(nfe.ide.NFref.GetItem(4)->refNFe.isEmpty());
  EXPECT_EQ(nfe.autXML.Count(), 2);
  ASSERT_EQ(nfe.det.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TDetCollectionItem* d = nfe.det.GetItem(i);
    ASSERT_EQ(d->prod.DI.Count(), 1);
    EXPECT_EQ(d->prod.DI.GetItem(0)->adi.GetItem(0)->nAdicao, i + 1);
    EXPECT_EQ(d->prod.DI.GetItem(0)->adi.GetItem(0)->cFabricante,
              i == 0 ? QStringLiteral("FAB-A") : QStringLiteral("FAB-PADRAO"));
  }
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(0)->imposto.ICMS.vBC), 20);
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(1)->imposto.ICMS.vICMS), 3.6);
  EXPECT_DOUBLE_EQ(double(nfe.total.ICMSTot.vBC), 60);
  EXPECT_EQ(nfe.transp.vol.GetItem(0)->qVol, 3);
  EXPECT_EQ(nfe.cobr.dup.Count(), 0);  // a consumer note carries no instalments
  n->Assinar();
  EXPECT_NO_THROW(n->Validar()) << n->XMLAssinado().toStdString();

  // A formula that fails names its column and stops the build.
  p_.executa("update impostoformula set valoricms='coluna_que_nao_existe*2'");
  p_.roteiro.limpa();
  const QString falha = f.MontaNota();
  EXPECT_TRUE(falha.contains(QStringLiteral("fórmula de ICMS da coluna valoricms"))) << falha.toStdString();
}

// The recipient the screen loads for a movement is the customer (or, for an
// entry, the supplier) of the movement's company, and so is the seller whose
// phone the observation shows: a name another shop's party bears too (FILIAL's,
// entered first) put that party's CPF, name or phone on the note, and a company
// without its own takes the first entered.
TEST_F(EnvioNFCe, DestinatarioDaEmpresaDoMovimento) {
  p_.executa("delete from cfblob where nome='nfeexibirvendedorobs'");
  p_.executa("insert into cfblob (nome,status) values ('nfeexibirvendedorobs','T')");
  p_.executa("insert into vendedor (nome,fonecomercial,empresa) values ('ANA','1111-0000','FILIAL'),"
             "('ANA','2222-0000','LOJA')");
  for (const char* t : {"cliente", "fornec"})
    p_.executa(QStringLiteral("insert into %1 (fantasia,nome,cpf,pais,empresa) values ('JOAO','JOAO DA FILIAL',"
                              "'111.444.777-35','BRASIL','FILIAL'),('JOAO','JOAO DA LOJA','529.982.247-25','BRASIL',"
                              "'LOJA')")
                   .arg(QLatin1String(t)));
  const struct {
    const char* Numero;
    const char* Empresa;  // the movement's company
    const char* Cpf;
    const char* Nome;
    const char* Vendedor;
  } casos[] = {{"VN-00000201/a0", "LOJA", "529.982.247-25", "JOAO DA LOJA", "Vendedor:ANA Tel:2222-0000"},
               {"CP-00000202/a0", "LOJA", "529.982.247-25", "JOAO DA LOJA", "Vendedor:ANA Tel:2222-0000"},
               {"VN-00000203/a0", "FILIAL", "111.444.777-35", "JOAO DA FILIAL", "Vendedor:ANA Tel:1111-0000"}};
  for (const auto& c : casos) {
    const QString numero = QLatin1String(c.Numero), empresa = QLatin1String(c.Empresa);
    venda(numero, QStringLiteral("JOAO"));
    p_.executa(QStringLiteral("update venda set vendedor='ANA' where numero=%1").arg(EntreAspas(numero)));
    for (const char* t : {"venda", "vendadet", "recpag"})
      p_.executa(QStringLiteral("update %1 set empresa=%2 where %3 like %4")
                     .arg(QLatin1String(t), EntreAspas(empresa),
                          QLatin1String(QByteArray(t) == "recpag" ? "documento" : "numero"),
                          EntreAspas(numero + u'%')));
    FluxoNFCe f;
    ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), empresa, numero, QStringLiteral("JOAO"),
                                    QStringLiteral("codigo"), false, QString())
                    .Pronta)
        << c.Numero << p_.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(f.Doc.EdtClienteCpf, QLatin1String(c.Cpf)) << c.Numero;
    EXPECT_EQ(f.Doc.EdtClienteRazaoSocial, QLatin1String(c.Nome)) << c.Numero;
    EXPECT_TRUE(f.Doc.MemoObservacao.contains(QLatin1String(c.Vendedor)))
        << c.Numero << f.Doc.MemoObservacao.join(u'|').toStdString();
  }
}

// A foreign purchase whose items hold their import tax with fractions of a
// cent: each item carries it at the cent, as its XML states it, and the note's
// total is the sum of what the items carry (0,33 + 0,33 = 0,66, where 0,6666
// went out as 0,67 against items of 0,33 and the authority refused the note).
TEST_F(EnvioNFCe, ImpostoDeImportacaoDosItensNoCentavoSomaOTotal) {
  FluxoNFCe f;
  const TNFe* nota = compraEstrangeira(f, QStringLiteral("CP-00000008/24"), QStringLiteral("000124"),
                                       QStringLiteral("tipo='2',valorimportacao=0.3333,despesaaduaneira=0"));
  ASSERT_TRUE(nota);
  const TNFe& nfe = *nota;
  ASSERT_EQ(nfe.det.Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(i)->imposto.II.vII), 0.33) << i;
  EXPECT_DOUBLE_EQ(double(nfe.total.ICMSTot.vII), 0.66);
}

// The other per-item values the screen fills with fractions of a cent (the IPI
// of a purchase, the ICMS of the shop's formula): each item carries them at the
// cent and the note's totals are the sums of what the items carry (0,33 + 0,33
// = 0,66), where the IPI total stayed 0 against items carrying it and the
// formula's sum took 0,6666 (0,67).
TEST_F(EnvioNFCe, IpiEFormulaDosItensNoCentavoSomamOsTotais) {
  p_.executa("update empresa set usarformulapersonalizadaicm='T' where descricao='LOJA'");
  p_.executa(
      "insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
      "(1,'total+0.3333','0.3333','total+0.3333','0.3333')");
  FluxoNFCe f;
  const TNFe* nota = compraEstrangeira(f, QStringLiteral("CP-00000009/24"), QStringLiteral("000125"),
                                       QStringLiteral("ipi=10,vlipi=0.3333,ipicst='50'"));
  ASSERT_TRUE(nota);
  const TNFe& nfe = *nota;
  ASSERT_EQ(nfe.det.Count(), 2);
  double bc = 0, bcst = 0;
  for (int i = 0; i < 2; ++i) {
    const TImposto& imp = nfe.det.GetItem(i)->imposto;
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(double(imp.IPI.vIPI), 0.33);
    EXPECT_DOUBLE_EQ(double(imp.ICMS.vICMS), 0.33);
    EXPECT_DOUBLE_EQ(double(imp.ICMS.vICMSST), 0.33);
    bc += double(imp.ICMS.vBC);
    bcst += double(imp.ICMS.vBCST);
  }
  const TICMSTot& t = nfe.total.ICMSTot;
  EXPECT_DOUBLE_EQ(double(t.vIPI), 0.66);
  EXPECT_DOUBLE_EQ(double(t.vICMS), 0.66);
  EXPECT_DOUBLE_EQ(double(t.vST), 0.66);
  EXPECT_DOUBLE_EQ(double(t.vBC), bc);
  EXPECT_DOUBLE_EQ(double(t.vBCST), bcst);
}

// The IPI tax code of an item: one stored without its leading zero is that
// code, one outside its table refuses the note naming the item and the code.
TEST_F(EnvioNFCe, CstDoIpiForaDaTabelaRecusaANota) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000044/24"));
  f.Doc.EdtNumeroNF = QStringLiteral("000125");
  p_.executa("update vendadet set ipi=5,ipicst='5' where numero='VN-00000044/24' and codigo='A'");
  NotaFiscal* n = monta(f, QStringLiteral("VN-00000044/24"));
  ASSERT_TRUE(n);
  EXPECT_EQ(CSTIPIToStr(n->NFe.det.GetItem(0)->imposto.IPI.CST), QStringLiteral("05"));
  p_.executa("update vendadet set ipicst='60' where numero='VN-00000044/24' and codigo='A'");
  EXPECT_TRUE(f.MontaNota().endsWith(QStringLiteral(", Verifique o item de código interno [A] ele está com o código "
                                                    "CST do IPI [60] que não existe na tabela! Operação abortada!")))
      << f.MontaNota().toStdString();
}

// A referenced document is stored as typed: a "%10" or a quote typed in one field
// never takes in another field's value nor changes the statement.
TEST_F(EnvioNFCe, ReferenciaDigitadaGuardadaComoDigitada) {
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = QStringLiteral("VN-00000031/24");
  FluxoNFCe::Referencia r{QStringLiteral("Nota Fiscal"), QString(),
                          QStringLiteral("%10"),         QStringLiteral("000001234"),
                          QStringLiteral("01"),          QStringLiteral("SP"),
                          QStringLiteral("2403"),        QStringLiteral("'),('x"),
                          QStringLiteral("%11 d'Ávila")};
  EXPECT_EQ(f.IncluiReferencia(r), QString());
  EXPECT_EQ(p_.linhas("select concat_ws('|',numero,empresa,tipo,serie,numeronf,modelo,uf,mesemis,cnpj,inscestadual) "
                      "from nfeconhecimento"),
            QStringList{"VN-00000031/24|LOJA|Nota Fiscal|%10|000001234|01|SP|2403|'),('x|%11 d'Ávila"});
}

// The note panel asks the month as "mm/aa": four bare digits typed there that
// begin with a month are that month and year, where 1203 (December 2003) was read
// as AAMM and went as March 2012; the producer's panel asks AAMM and keeps it.
TEST_F(EnvioNFCe, MesDaNotaReferenciadaDigitadoSemBarra) {
  FluxoNFCe().IncluiReferencia(FluxoNFCe::Referencia{});  // the table exists
  const struct {
    const char *tipo, *digitado, *guardado, *aamm;
  } casos[] = {{"Nota Fiscal", "1203", "12/03", "0312"},  {"Nota Fiscal", " 0512 ", "05/12", "1205"},
               {"Nota Fiscal", "03/24", "03/24", "2403"}, {"Nota Fiscal", "2403", "2403", "2403"},
               {"Nota Fiscal", "1324", "1324", ""},       {"Produtor", "1203", "1203", "1203"},
               {"Produtor", "2403", "2403", "2403"}};
  int n = 1;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.digitado);
    p_.executa("delete from nfeconhecimento");
    FluxoNFCe f;
    f.Empresa = QStringLiteral("LOJA");
    f.Numero = QStringLiteral("VN-0000006%1/24").arg(n);
    FluxoNFCe::Referencia r;
    r.Tipo = QString::fromUtf8(c.tipo);
    r.Serie = QStringLiteral("001");
    r.NumeroNF = QString::number(n++);
    r.Modelo = r.Tipo == u"Produtor" ? QStringLiteral("04") : QStringLiteral("01");
    r.MesEmissao = QString::fromUtf8(c.digitado);
    ASSERT_EQ(f.IncluiReferencia(r), QString());
    const QString guardado = p_.valor("select mesemis from nfeconhecimento");
    EXPECT_EQ(guardado, QString::fromUtf8(c.guardado));
    const nfcetela::NotaPapelReferenciada lida =
        r.Tipo == u"Produtor" ? nfcetela::NotaProdutorDaReferencia(r.Modelo, r.Serie, r.NumeroNF, guardado)
                              : nfcetela::NotaPapelDaReferencia(r.Modelo, r.Serie, r.NumeroNF, guardado);
    EXPECT_EQ(lida.AAMM, QString::fromUtf8(c.aamm)) << lida.Recusa.toStdString();
  }
}

// A key pasted with blanks around it, or as a DANFE prints it (groups of four
// digits parted by blanks or dots), is stored as the key alone: kept as typed,
// the same key added to another movement of the company was not found and
// stored again.
TEST_F(EnvioNFCe, ChaveReferenciadaComBrancosGuardadaSemEles) {
  const QString chave = QStringLiteral("35240311222333000181550010000000011000000010");
  QStringList grupos;
  for (int i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
  int n = 40;
  FluxoNFCe().IncluiReferencia(FluxoNFCe::Referencia{});  // the table exists
  for (const QString& digitada : QStringList{u' ' + chave, chave + u' ', u"\t " + chave + u"  ", grupos.join(u' '),
                                             grupos.join(u'.'), u' ' + grupos.join(QStringLiteral("  "))}) {
    SCOPED_TRACE(digitada.toStdString());
    p_.executa("delete from nfeconhecimento");
    FluxoNFCe f;
    f.Empresa = QStringLiteral("LOJA");
    f.Numero = QStringLiteral("VN-000000%1/24").arg(n++);
    FluxoNFCe::Referencia r;
    r.Chave = digitada;
    ASSERT_EQ(f.IncluiReferencia(r), QString());
    EXPECT_EQ(p_.valor("select concat('[',chvacesso,']') from nfeconhecimento"), QString(u'[' + chave + u']'));
    FluxoNFCe g;
    g.Empresa = QStringLiteral("LOJA");
    g.Numero = QStringLiteral("VN-000000%1/24").arg(n++);
    r.Chave = chave;
    EXPECT_EQ(g.IncluiReferencia(r), QStringLiteral(", Este registro já foi inserido!"));
    EXPECT_EQ(p_.valor("select count(*) from nfeconhecimento"), "1");
  }
}

// A paper note is refused as already referenced (in any movement of the
// company) only when that number comes in the same series and model from the
// same issuer, the CNPJ compared by its digits; the number alone refused another
// supplier's or series' note. A producer's note has no such test: a repeat, or
// a producer's note whose number a paper note has, is stored.
TEST_F(EnvioNFCe, NotaEmPapelRepetidaPelaSerieModeloEEmitenteProdutorSemTeste) {
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = QStringLiteral("VN-00000033/24");
  const FluxoNFCe::Referencia papel{QStringLiteral("Nota Fiscal"), QString(),
                                    QStringLiteral("001"),         QStringLiteral("000000345"),
                                    QStringLiteral("01"),          QStringLiteral("SP"),
                                    QStringLiteral("2403"),        QStringLiteral("11.222.333/0001-81")};
  ASSERT_EQ(f.IncluiReferencia(papel), QString());
  FluxoNFCe g;
  g.Empresa = QStringLiteral("LOJA");
  g.Numero = QStringLiteral("VN-00000034/24");
  FluxoNFCe::Referencia outra = papel;
  outra.Cnpj = QStringLiteral("11222333000181");
  EXPECT_EQ(g.IncluiReferencia(outra), QStringLiteral(", Este registro já foi inserido!"));
  for (const auto& [campo, valor] : {std::pair{&FluxoNFCe::Referencia::Serie, QStringLiteral("002")},
                                     std::pair{&FluxoNFCe::Referencia::Modelo, QStringLiteral("02")},
                                     std::pair{&FluxoNFCe::Referencia::Cnpj, QStringLiteral("11.444.777/0001-61")}}) {
    SCOPED_TRACE(valor.toStdString());
    outra = papel;
    outra.*campo = valor;
    EXPECT_EQ(g.IncluiReferencia(outra), QString());
  }
  FluxoNFCe::Referencia produtor;
  produtor.Tipo = QStringLiteral("Produtor");
  produtor.Serie = QStringLiteral("001");
  produtor.NumeroNF = QStringLiteral("000000345");
  produtor.Modelo = QStringLiteral("01");
  produtor.Cnpj = QStringLiteral("11.222.333/0001-81");
  EXPECT_EQ(g.IncluiReferencia(produtor), QString());
  EXPECT_EQ(g.IncluiReferencia(produtor), QString());
  EXPECT_EQ(p_.linhas("select concat(numero,'|',tipo,'|',serie,'|',modelo,'|',cnpj) from nfeconhecimento "
                      "where numeronf='000000345' order by recno"),
            (QStringList{"VN-00000033/24|Nota Fiscal|001|01|11.222.333/0001-81",
                         "VN-00000034/24|Nota Fiscal|002|01|11.222.333/0001-81",
                         "VN-00000034/24|Nota Fiscal|001|02|11.222.333/0001-81",
                         "VN-00000034/24|Nota Fiscal|001|01|11.444.777/0001-61",
                         "VN-00000034/24|Produtor|001|01|11.222.333/0001-81",
                         "VN-00000034/24|Produtor|001|01|11.222.333/0001-81"}));
}

// A reference added to a movement workstation "12" deleted since "a0" loaded
// the note (before a0's posting, or within it before a0 reads the movement
// under lock): a key, a paper note, a producer's note, a coupon, a period's
// coupons. Nothing is stored and the user is told, where the row was stored
// under no movement (its key then refused to every later movement of the
// company) and a0 told nothing. With the movement there the period's coupons
// are stored, one a sale of the period with a coupon.
TEST_F(EnvioNFCe, ReferenciaDeMovimentoExcluidoEmOutraEstacaoNaoEGravada) {
  FluxoNFCe().IncluiReferencia(FluxoNFCe::Referencia{});  // the table exists
  kvtest::DuasEstacoes e(p_.amb);
  const QString numero = QStringLiteral("VN-00000107/24");
  const auto referencia = [](const char* Tipo, const char* Chave, const char* NumeroNF) {
    FluxoNFCe::Referencia r;
    r.Tipo = QString::fromUtf8(Tipo);
    r.Chave = QString::fromUtf8(Chave);
    r.Serie = QStringLiteral("001");
    r.NumeroNF = QString::fromUtf8(NumeroNF);
    r.Modelo = QStringLiteral("01");
    r.Coo = QStringLiteral("000321");
    return r;
  };
  struct Caso {
    const char* nome;
    const char* consequencia;
    std::function<QString(FluxoNFCe&)> inclui;  // the refusal returned
  };
  const Caso casos[] = {
      {"chave", "nada foi gravado",
       [&](FluxoNFCe& f) {
         return f.IncluiReferencia(referencia("", "35240311222333000181550010000001231000001234", ""));
       }},
      {"nota em papel", "nada foi gravado",
       [&](FluxoNFCe& f) { return f.IncluiReferencia(referencia("Nota Fiscal", "", "000000345")); }},
      {"nota do produtor", "nada foi gravado",
       [&](FluxoNFCe& f) { return f.IncluiReferencia(referencia("Produtor", "", "12")); }},
      {"cupom", "nada foi gravado", [&](FluxoNFCe& f) { return f.IncluiReferencia(referencia("Cupom", "", "")); }},
      {"cupons do período", "nenhum cupom foi incluído",
       [](FluxoNFCe& f) {
         QString recusa;
         EXPECT_EQ(f.IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("01/01/2000"),
                                         QStringLiteral("31/12/2099"), &recusa),
                   0);
         return recusa;
       }},
  };
  const auto prepara = [&] {
    p_.executa("delete from nfeconhecimento");
    p_.executa("delete from venda");
    p_.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9107','1','000111',"
               "'2024-03-05'),('LOJA','VN-9108','1','000112','2024-03-06'),('LOJA','VN-9109','1','','2024-03-06'),"
               "('OUTRA','VN-9110','1','000113','2024-03-06')");
    venda(numero, QStringLiteral("MARIA"));
    auto f = std::make_unique<FluxoNFCe>();
    f->Empresa = QStringLiteral("LOJA");
    f->Numero = numero;
    f->Doc.EdtArquivo = QStringLiteral("venda");
    return f;
  };
  const QString exclusao = QStringLiteral("delete from venda where numero='VN-00000107/24'");
  for (const Caso& c : casos) {
    for (const bool dentroDoLancamento : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (dentroDoLancamento ? ", dentro do lançamento" : ", antes"));
      auto f = prepara();
      if (!dentroDoLancamento) e.B.executa(exclusao);
      kvtest::AntesDoComando outra(
          [&](const QString& Sql) {
            return dentroDoLancamento && Sql.startsWith(QLatin1String("select recno from venda where"));
          },
          [&] { e.B.executa(exclusao); });
      EXPECT_EQ(c.inclui(*f), QStringLiteral(", o movimento [VN-00000107/24] não existe mais (foi excluído em outra "
                                             "estação): ") +
                                  QString::fromUtf8(c.consequencia) + QStringLiteral(" !!!"));
      EXPECT_EQ(outra.disparou(), dentroDoLancamento);
      EXPECT_EQ(p_.valor("select count(*) from nfeconhecimento"), QStringLiteral("0"));
    }
  }
  auto f = prepara();
  QString recusa;
  EXPECT_EQ(f->IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("05/03/2024"), QStringLiteral("06/03/2024"),
                                   &recusa),
            2);
  EXPECT_EQ(recusa, QString());
  EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,numero,modelo,numecf,tipo,numcoo) from nfeconhecimento order by "
                      "recno"),
            (QStringList{"LOJA|VN-00000107/24|2D|001|Cupom|000111", "LOJA|VN-00000107/24|2D|001|Cupom|000112"}));
}

// The period's coupons with a date left blank ("  /  /    ", as the masked
// field leaves it) choose no coupon; the blank start was read as the zero date
// and took every coupon of the company up to the end date.
TEST_F(EnvioNFCe, CuponsDoPeriodoComDataEmBrancoNaoIncluiNenhum) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000108/24"));
  p_.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9111','1','000211',"
             "'1999-12-31'),('LOJA','VN-9112','1','000212','2024-03-05')");
  const std::pair<const char*, const char*> periodos[] = {
      {"  /  /    ", "31/03/2024"}, {"01/03/2024", "  /  /    "}, {"", ""}};
  for (const auto& [inicio, fim] : periodos) {
    SCOPED_TRACE(std::string(inicio) + " a " + fim);
    QString recusa;
    EXPECT_EQ(f.IncluiCuponsPeriodo(QStringLiteral("2D"), QLatin1String(inicio), QLatin1String(fim), &recusa), 0);
    EXPECT_EQ(recusa, QString());
    EXPECT_EQ(p_.valor("select count(*) from nfeconhecimento where numero='VN-00000108/24'"), QStringLiteral("0"));
  }
  EXPECT_EQ(f.IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")), 1);
}

// The period's coupons with a day typed in part ("/03/2024", read as no day:
// no coupon and nothing said) are refused naming the field; a day whose first
// place was left blank, as the mask hands it over, is that day.
TEST_F(EnvioNFCe, CuponsDoPeriodoComDataDigitadaEmParteRecusa) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000109/24"));
  p_.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9121','1','000221',"
             "'2024-03-05'),('LOJA','VN-9122','1','000222','2024-03-04')");
  QString recusa;
  EXPECT_EQ(f.IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("/03/2024"), QStringLiteral("31/03/2024"),
                                  &recusa),
            0);
  EXPECT_EQ(recusa, QStringLiteral(", a data inicial do período não é válida, verifique!"));
  EXPECT_EQ(f.IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("5/03/2024"), QStringLiteral("31/03/2024"),
                                  &recusa),
            1);
  EXPECT_EQ(recusa, QString());
  EXPECT_EQ(p_.valor("select numcoo from nfeconhecimento where numero='VN-00000109/24'"), QStringLiteral("000221"));
}

// The screen reads a movement from the table it lives in, the one the till's
// dialog opens it on: a DAV ("DAV" and ten digits) and a service order from
// "os", a sale from "venda". A DAV was looked for in "venda": not loaded, and a
// reference added to it refused as of a movement deleted elsewhere.
TEST_F(EnvioNFCe, MovimentoLidoDaTabelaEmQueEstaDavOrdemDeServicoEVenda) {
  FluxoNFCe().IncluiReferencia(FluxoNFCe::Referencia{});  // the table exists
  const std::pair<const char*, const char*> casos[] = {
      {"DAV0000000012", "os"}, {"OS-00000013/24", "os"}, {"VN-00000014/24", "venda"}};
  int chave = 0;
  for (const auto& [numeroC, tabelaC] : casos) {
    SCOPED_TRACE(numeroC);
    const QString numero = QLatin1String(numeroC), tabela = QLatin1String(tabelaC);
    venda(numero, QStringLiteral("MARIA"));
    if (tabela == u"os") {
      p_.executa(QStringLiteral("insert into os (empresa,numero,cliente,natureza,nf,modelo,serie,total,tipo) select "
                                "empresa,numero,cliente,natureza,nf,modelo,serie,total,tipo from venda where numero=%1")
                     .arg(EntreAspas(numero)));
      p_.executa(QStringLiteral("delete from venda where numero=%1").arg(EntreAspas(numero)));
    }
    FluxoNFCe f;
    ASSERT_TRUE(
        f.CarregaVendaReenvio(QStringLiteral("LOJA"), numero, QStringLiteral("MARIA"), QStringLiteral("codigo")));
    EXPECT_EQ(f.Doc.EdtArquivo, tabela);
    EXPECT_EQ(f.Doc.EdtRecno, p_.valor(QStringLiteral("select recno from %1 where numero=%2").arg(tabela, EntreAspas(numero))));
    FluxoNFCe::Referencia r;
    r.Chave = QStringLiteral("3524031122233300018155001000000123100000123") + QString::number(++chave);
    EXPECT_EQ(f.IncluiReferencia(r), QString());
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from nfeconhecimento where numero=%1").arg(EntreAspas(numero))),
              QStringLiteral("1"));
  }
}

// A stored movement sent again keeps the consumer's CPF it stored as its
// recipient (its customer's register has none): a DAV's and a service order's,
// kept in "os", were looked for in "venda", and the note went out with no
// recipient; a DAV's note was not even numbered, its number looked for in
// "venda".
TEST_F(EnvioNFCe, ReenvioLevaODestinatarioGuardadoNoProprioMovimento) {
  p_.executa("insert into cliente (fantasia,nome,pais) values ('BALCAO','Consumidor do balcao','Brasil')");
  const std::pair<const char*, const char*> casos[] = {
      {"DAV0000000022", "os"}, {"OS-00000023/24", "os"}, {"VN-00000024/24", "venda"}};
  for (const auto& [numeroC, tabelaC] : casos) {
    SCOPED_TRACE(numeroC);
    const QString numero = QLatin1String(numeroC), tabela = QLatin1String(tabelaC);
    venda(numero, QStringLiteral("BALCAO"));
    p_.executa(QStringLiteral("update venda set destinatario='11144477735' where numero=%1").arg(EntreAspas(numero)));
    if (tabela == u"os") paraOs(numero);
    FluxoNFCe f;
    ASSERT_TRUE(
        f.CarregaVendaReenvio(QStringLiteral("LOJA"), numero, QStringLiteral("BALCAO"), QStringLiteral("codigo")));
    EXPECT_EQ(f.Doc.EdtClienteCpf, QStringLiteral("11144477735"));
    f.ListaDocumento();
    p_.roteiro.limpa();
    ASSERT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p_.valor(QStringLiteral("select xmlx from danfe where numero=%1").arg(EntreAspas(numero)))
                    .contains(QStringLiteral("<CPF>11144477735</CPF>")));
  }
}

// The NCM check reads the movement's own items: a DAV's and a service order's
// are in osdet. It read the sales' items only, so a service order whose product
// has a 4-digit NCM was numbered and sent, to be refused by the authority.
TEST_F(EnvioNFCe, NcmChecadoNosItensDoProprioMovimento) {
  const std::pair<const char*, const char*> casos[] = {
      {"DAV0000000072", "os"}, {"OS-00000073/24", "os"}, {"VN-00000074/24", "venda"}};
  for (const auto& [numeroC, tabelaC] : casos) {
    SCOPED_TRACE(numeroC);
    const QString numero = QLatin1String(numeroC), tabela = QLatin1String(tabelaC);
    venda(numero, QStringLiteral("MARIA"));
    p_.executa("update estoque set ncm='2202' where codigo='B'");
    if (tabela == u"os") paraOs(numero);
    FluxoNFCe f;
    ASSERT_TRUE(
        f.CarregaVendaReenvio(QStringLiteral("LOJA"), numero, QStringLiteral("MARIA"), QStringLiteral("codigo")));
    p_.roteiro.limpa();
    EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));
    EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(QStringLiteral("ana, foi verificado na lista de itens da nota")))
        << p_.roteiro.ultima().texto.toStdString();
    EXPECT_EQ(p_.valor(QStringLiteral("select coalesce(nf,'') from %1 where numero=%2").arg(tabela, EntreAspas(numero))),
              QString());
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from danfe where numero=%1").arg(EntreAspas(numero))), "0");
    p_.executa("update estoque set ncm='22021000' where codigo='B'");
  }
}

// Two workstations adding the same referenced key at once: "12" stores it just
// before "a0" looks for it; "a0" is told it is already there and stores nothing.
TEST_F(EnvioNFCe, ReferenciaIncluidaNoutraEstacaoAoMesmoTempoNaoSeRepete) {
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = QStringLiteral("VN-00000032/24");
  FluxoNFCe::Referencia r;
  r.Chave = QStringLiteral("35240311222333000181550010000000011000000010");
  f.IncluiReferencia(FluxoNFCe::Referencia{});  // the table exists before the race
  p_.executa("delete from nfeconhecimento");
  kvtest::DuasEstacoes estacoes(p_.amb);
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("nfeconhecimento")); },
                               [&] {
                                 estacoes.B.executa("insert into nfeconhecimento (numero,empresa,chvacesso) values "
                                                    "('VN-00000032/24','LOJA','"
                                                    "35240311222333000181550010000000011000000010')");
                               });
  EXPECT_EQ(f.IncluiReferencia(r), QStringLiteral(", Este registro já foi inserido!"));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p_.valor("select count(*) from nfeconhecimento"), "1");
}

TEST_F(EnvioNFCe, CriarEnviarAutorizaEPreviaNaoNumera) {
  venda(QStringLiteral("VN-00000042/24"), QStringLiteral("MARIA"));
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"),
                                  QStringLiteral("VN-00000042/24"), QStringLiteral("MARIA"), QStringLiteral("codigo"),
                                  false, QString())
                  .Pronta);
  // The preview builds the note and numbers, signs and sends nothing.
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(true); }));
  EXPECT_EQ(p_.valor("select nf from venda where numero='VN-00000042/24'"), "");
  EXPECT_EQ(p_.valor("select count(*) from danfe"), "0");
  EXPECT_EQ(aut_->notasAutorizadas(), 0);

  p_.roteiro.limpa();
  EXPECT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(aut_->notasAutorizadas(), 1);
  EXPECT_EQ(p_.valor("select concat(nf,'|',modelo,'|',tiponota) from venda where numero='VN-00000042/24'"),
            "000001|65|E");
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000042/24'"), "Autorizado");
  EXPECT_EQ(p_.valor("select nf from recpag where documento='VN-00000042/24-F01'"), "000001");
  EXPECT_EQ(f.Lista.Quantidade(), 1);

  // A row left pending is settled by the query by key.
  p_.executa("update danfe set autorizacao='Pendente Autorização' where numero='VN-00000042/24'");
  p_.roteiro.limpa();
  EXPECT_TRUE(kv::guarded([&] { f.Consultar(false); }));
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000042/24'"), "Autorizado");
  EXPECT_TRUE(f.Respostas.contains(QStringLiteral("<cStat>100</cStat>"))) << f.Respostas.toStdString();
}

// While the authority answers the screen's send at "a0", "12" queries the
// pending note, finds it authorised and cancels it: "a0" is told, the register
// keeps the note cancelled and the sale is not stamped issued.
TEST_F(EnvioNFCe, NotaCanceladaEmOutraEstacaoDuranteOEnvioFicaCancelada) {
  venda(QStringLiteral("VN-00000043/24"), QStringLiteral("MARIA"));
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"),
                                  QStringLiteral("VN-00000043/24"), QStringLiteral("MARIA"), QStringLiteral("codigo"),
                                  false, QString())
                  .Pronta);
  kvtest::DuasEstacoes estacoes(p_.amb);
  kvtest::AntesDoComando outra(
      [&](const QString& sql) { return aut_->notasAutorizadas() > 0 && sql.contains(QLatin1String("danfe")); },
      [&] { estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Cancelada' where numero='VN-00000043/24'")); });
  p_.roteiro.limpa();
  kv::guarded([&] { f.CriarEnviar(false); });
  EXPECT_TRUE(outra.disparou());
  EXPECT_TRUE(p_.roteiro.textos().join(u'|').contains(
      QStringLiteral("a NFC-e do movimento [VN-00000043/24] foi cancelada em outra estação enquanto a Sefaz "
                     "respondia: a situação [Autorizado] da resposta não foi gravada !!!")))
      << p_.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(p_.valor("select group_concat(autorizacao) from danfe where numero='VN-00000043/24'"), "Cancelada");
  EXPECT_EQ(p_.valor("select emissao is null from venda where numero='VN-00000043/24'"), "1");
}

// An NF-e of the company recorded under the same movement number (the two
// kinds number apart) is left as it was by the screen's NFC-e.
TEST_F(EnvioNFCe, NFeDoMesmoNumeroFicaComoEstavaNaNotaDaTela) {
  const QString numero = QStringLiteral("VN-00000043/24");
  const QString nfe = kvtest::PlantaDanfeDeOutroTipo(p_, QStringLiteral("LOJA"), numero, QStringLiteral("NFE"));
  const QString antes = p_.valor(nfe);
  FluxoNFCe f;
  carrega(f, numero);
  EXPECT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor(QStringLiteral("select autorizacao from danfe where numero=%1 and tiponfcnfe='NFC'")
                         .arg(EntreAspas(numero))),
            "Autorizado");
  EXPECT_EQ(p_.valor(nfe), antes);
}

// The screen loaded a sale still without its note, and the till of another
// workstation numbered it meanwhile: the screen is told the number the sale took
// and numbers, sends and records nothing of its own.
TEST_F(EnvioNFCe, VendaNumeradaEmOutraEstacaoDepoisDeCarregadaNaoGanhaSegundaNota) {
  const QString numero = QStringLiteral("VN-00000043/24");
  FluxoNFCe f;
  carrega(f, numero);
  kvtest::DuasEstacoes estacoes(p_.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update venda set nf=")); },
      [&] {
        estacoes.B.executa(QStringLiteral("update venda set nf='000555',modelo='65',tiponota='E' where numero='%1'")
                               .arg(numero));
      });
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));
  EXPECT_TRUE(outra.disparou());
  EXPECT_TRUE(p_.roteiro.textos().contains(
      QStringLiteral("ana, o movimento [") + numero +
      QStringLiteral("] recebeu a nota fiscal [000555] em outra estação enquanto esta a preparava: nada foi numerado "
                     "nem enviado aqui")))
      << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), "000555");
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from recpag where nf<>''")), "0");
  EXPECT_EQ(p_.valor("select coalesce(max(NumNotaFiscalConsumidorEletronica),0) from contador"), "0");
  EXPECT_EQ(p_.valor("select count(*) from danfe"), "0");
  EXPECT_EQ(aut_->notasAutorizadas(), 0);
}

// A sale without model or series: "12" gives it series 2 while "a0"'s screen
// loads it, then issues its NF-e (model 55) while "a0" sends; "12"'s series and
// model stay, and "a0" numbers and sends nothing.
TEST_F(EnvioNFCe, SerieEModeloDadosNoutraEstacaoFicam) {
  const QString numero = QStringLiteral("VN-00000044/24");
  venda(numero, QStringLiteral("MARIA"));
  p_.executa("update venda set modelo='',serie='' where numero='VN-00000044/24'");
  kvtest::DuasEstacoes estacoes(p_.amb);
  FluxoNFCe f;
  {
    kvtest::AntesDoComando outra([](const QString& sql) { return sql.contains(QLatin1String("set serie=")); },
                                 [&] { estacoes.B.executa("update venda set serie='2' where numero='VN-00000044/24'"); });
    mostra(f, numero);
    EXPECT_TRUE(outra.disparou());
  }
  EXPECT_EQ(p_.valor("select serie from venda where numero='VN-00000044/24'"), "2");
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.contains(QLatin1String("set modelo=")); },
      [&] { estacoes.B.executa("update venda set nf='000321',modelo='55' where numero='VN-00000044/24'"); });
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p_.valor("select concat_ws('|',nf,modelo,serie) from venda where numero='VN-00000044/24'"),
            "000321|55|2");
  EXPECT_TRUE(p_.roteiro.textos().join(u'\n').contains(QStringLiteral("O modelo precisa ser preenchido com 65!")))
      << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor("select count(*) from danfe"), "0");
  EXPECT_EQ(aut_->notasAutorizadas(), 0);
}

// A note the authority denies is cancelled as the cashier is told: the sale kept
// under a new number for a new note, or reversed; the register row goes with the
// cancelled movement and still reads "Denegada", and cancelling it again finds
// nothing left to do. Unattended, nobody chooses: the note stays denied, the
// sale as it was.
TEST_F(EnvioNFCe, NotaDenegadaCanceladaComAVendaMantidaOuDesfeita) {
  int n = 60;
  for (const char* resposta : {"SIM", "NAO", "sem ninguém"}) {
    SCOPED_TRACE(resposta);
    const QString numero = QStringLiteral("VN-000000%1/24").arg(n++);
    const bool atendida = QLatin1String(resposta) != u"sem ninguém";
    FluxoNFCe f(!atendida);
    carrega(f, numero);
    aut_->programaAutorizacao(110, QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente"));
    p_.roteiro.limpa();
    p_.roteiro.responde(QString::fromLatin1(resposta));
    kv::guarded([&] { f.CriarEnviar(false); });
    const QStringList textos = p_.roteiro.textos();
    if (!atendida) {
      EXPECT_EQ(textos, QStringList());
      EXPECT_EQ(p_.valor(QStringLiteral("select concat(autorizacao,'|',(select count(*) from venda where numero='%1' "
                                        "and tipo='1'),'|',(select count(*) from recpag where documento like '%1%'))"
                                        " from danfe where numero='%1'")
                             .arg(numero)),
                "Denegada|1|1");
      continue;
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("ana, Nota Fiscal Denegada será cancelada. Manter a venda para reemitir "
                                               "Nota Fiscal ?")))
        << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos.last(), QStringLiteral("Cancelamento de nota fiscal realizada com sucesso !!!"));
    const QString cv =
        p_.valor(QStringLiteral("select numero from venda where placa='%1' and numero like 'CV-%' and tipo='C'").arg(numero));
    ASSERT_FALSE(cv.isEmpty());
    EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero='%1'").arg(cv)),
              "Denegada");
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
    // Kept: a copy of the sale without a note, its receivable moved; reversed: none.
    const bool manter = QLatin1String(resposta) == u"SIM";
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from venda where numero like 'VN-%' and numero<>'%1' and "
                                      "nf=''")
                           .arg(numero)),
              manter ? "1" : "0");
    EXPECT_EQ(p_.valor("select count(*) from recpag where documento like 'VN-%'"), manter ? "1" : "0");
    // The denied row, under the cancelled movement, cancelled again: refused, the
    // cancelled movement kept as it is.
    p_.roteiro.limpa();
    PedidoCancelamento outra;
    outra.Empresa = QStringLiteral("LOJA");
    outra.Numero = cv;
    outra.Apagar = true;
    EXPECT_EQ(nfcetela::CancelarNotaFiscalNFCe(f, outra), ResultadoCancelamento::Recusado);
    EXPECT_EQ(p_.roteiro.textos(), QStringList{QStringLiteral("ana, o movimento [") + cv +
                                               QStringLiteral("] da nota fiscal [") +
                                               p_.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(cv)) +
                                               QStringLiteral("] já é um movimento cancelado: não há o que cancelar.")});
    EXPECT_EQ(p_.valor(QStringLiteral("select concat(count(*),'|',max(placa)) from venda where numero='%1'").arg(cv)),
              QStringLiteral("1|") + numero);
    EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero='%1'").arg(cv)),
              "Denegada");
    p_.executa("delete from venda where numero like 'VN-%'");
    p_.executa("delete from recpag");
  }
}

TEST_F(EnvioNFCe, AbreNFCeVendaDoDialogoDoCaixaEmiteNaTela) {
  venda(QStringLiteral("VN-00000060/24"), QStringLiteral("MARIA"));
  // A workstation set up for the NFC-e: the screen's settings saved, the defaults of the sale.
  {
    FluxoNFCe c;
    c.Empresa = QStringLiteral("LOJA");
    c.GravarConfiguracao();
  }
  p_.executa("update configgeral set caixacfopnfcecab='5102',cstipi='99',cstpis='01',cstcofins='01'");
  p_.executa("update pais set codigo='01058' where pais='BRASIL'");
  QWidget dialogo;
  dialogo.setObjectName(QStringLiteral("CxNotaFiscal"));
  AbreNFCeVenda(QStringLiteral("VN-00000060/24"), QStringLiteral("LOJA"), QStringLiteral("venda"), false, &dialogo);
  EXPECT_EQ(aut_->notasAutorizadas(), 1) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000060/24'"), "Autorizado");
  EXPECT_EQ(p_.valor("select concat(nf,'|',tiponota) from venda where numero='VN-00000060/24'"), "000001|E");
  TNotaFiscalEletronicaConsumidor* tela = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TNotaFiscalEletronicaConsumidor*>(w)) tela = t;
  ASSERT_NE(tela, nullptr);
  EXPECT_EQ(tela->EdtNumeroNF->text(), QStringLiteral("000001"));
  EXPECT_TRUE(tela->MemoResp->toPlainText().contains(QStringLiteral("<cStat>")));
  EXPECT_EQ(tela->DbgNFE->model()->rowCount(), 1);
  // The screen's status button asks the authority and shows its reply.
  kv::Eventos(tela->btnStatusServ)->OnClick(tela->btnStatusServ);
  EXPECT_TRUE(tela->MemoResp->toPlainText().contains(QStringLiteral("<cStat>107</cStat>")))
      << tela->MemoResp->toPlainText().toStdString();
  EXPECT_EQ(tela->DbgNFE->model()->rowCount(), 1);
  // "Consultar" asks the authority about the selected note and says it is done.
  tela->DbgNFE->setCurrentIndex(tela->DbgNFE->model()->index(0, 0));
  kv::Eventos(tela->btnConsultar)->OnClick(tela->btnConsultar);
  EXPECT_TRUE(tela->MemoResp->toPlainText().contains(QStringLiteral("<cStat>100</cStat>")))
      << tela->MemoResp->toPlainText().toStdString();
  EXPECT_EQ(tela->Status->currentMessage(), QStringLiteral("Consulta concluída"));
  // The authority out of reach: the query tells its failure and is not done.
  aut_->para();
  p_.roteiro.limpa();
  kv::Eventos(tela->btnConsultar)->OnClick(tela->btnConsultar);
  EXPECT_EQ(tela->Status->currentMessage(), QStringLiteral("Consulta não concluída"));
  EXPECT_EQ(p_.roteiro.textos().size(), 1) << p_.roteiro.textos().join(u'\n').toStdString();
  delete tela;
}

TEST_F(EnvioNFCe, OffLineFsdaESvcAn) {
  auto emissao = [&](int tipo) {
    p_.executa(QStringLiteral("update configfiscal set nfceformaemissao='%1',nfcemotivocontingencia='Sem acesso a "
                              "internet',nfcedatahoracontingencia=now()")
                   .arg(tipo));
  };
  // Offline with the authority reachable: the way out is asked; staying builds a
  // signed note kept for the later send.
  emissao(8);
  FluxoNFCe off;
  carrega(off, QStringLiteral("VN-00000051/24"));
  emiteOffLine(off);
  EXPECT_TRUE(p_.roteiro.textos().value(0).endsWith(QStringLiteral("deseja sair da contingência?")));
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000051/24'"), "NFCEOFFLINE");
  EXPECT_EQ(aut_->notasAutorizadas(), 0);

  // FS-DA: the signed XML is kept in nfe\fsda and nothing is sent.
  emissao(4);
  FluxoNFCe fsda;
  carrega(fsda, QStringLiteral("VN-00000052/24"));
  fsda.Doc.EdtMotivoContingencia = QStringLiteral("Sem acesso a internet");
  fsda.Doc.EdtDataHoraContingencia = QStringLiteral("05/03/2024 10:00:00");
  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(kv::guarded([&] { fsda.CriarEnviar(false); }));
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("Gerado nota em FS-DA")));
  EXPECT_EQ(QDir(CaminhoPrograma(QStringLiteral("\\nfe\\fsda"))).entryList({QStringLiteral("*.xml")}).size(), 1);
  EXPECT_EQ(aut_->notasAutorizadas(), 0);

  // SVC-AN, a form the authorities take for the NF-e only: told, and nothing is
  // numbered or sent (before, the note went marked SCAN, which no authority takes).
  emissao(5);
  FluxoNFCe svc;
  carrega(svc, QStringLiteral("VN-00000053/24"));
  svc.Doc.EdtMotivoContingencia = QStringLiteral("Falha na Sefaz autorizadora");
  svc.Doc.EdtDataHoraContingencia = QStringLiteral("05/03/2024 10:00:00");
  p_.executa("update venda set serie='900' where numero='VN-00000053/24'");
  aut_->limpaRequisicoes();
  p_.roteiro.limpa();
  EXPECT_FALSE(kv::guarded([&] { svc.CriarEnviar(false); }));  // the send abandoned
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("não pode ser emitida em contingência SVC-AN")))
      << p_.roteiro.textos().join(u'\n').toStdString();
  for (const auto& r : aut_->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4"));
  EXPECT_EQ(aut_->notasAutorizadas(), 0);
  EXPECT_EQ(p_.valor("select coalesce(nf,'') from venda where numero='VN-00000053/24'"), "");
  EXPECT_EQ(p_.valor("select count(*) from danfe where numero='VN-00000053/24'"), "0");
}

// A company left offline (by the till's note, say): the screen loads its stored
// reason and moment into its boxes and builds the note offline with them, where
// its empty boxes refused the note; a stored moment that is none gives the note
// its emission moment, and a moment typed that is none is told before a number
// is drawn (it went out as the year 1).
TEST_F(EnvioNFCe, ContingenciaGuardadaCarregadaNaTela) {
  const struct {
    const char* Guardado;  // SQL value of nfcedatahoracontingencia
    const char* Digitado;  // typed over the loaded box; null: as loaded
    const char* Caixa;     // the box once loaded
    const char* DhCont;    // start of the note's dhCont; empty: its dhEmi; null: refused
  } casos[] = {{"'2024-03-05 09:40:00'", nullptr, "05/03/2024 09:40:00", "2024-03-05T09:40:00"},
               {"null", nullptr, "", ""},
               {"'2024-03-05 09:40:00'", "05/03/2024 25:00", "05/03/2024 09:40:00", nullptr}};
  int n = 61;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Guardado);
    p_.executa(QStringLiteral("update configfiscal set nfceformaemissao='8',nfcemotivocontingencia='Sem acesso a "
                              "internet',nfcedatahoracontingencia=%1")
                   .arg(QLatin1String(c.Guardado)));
    const QString numero = QStringLiteral("VN-000000%1/24").arg(n++);
    FluxoNFCe f;
    carrega(f, numero);
    EXPECT_EQ(f.Doc.EdtMotivoContingencia, u"Sem acesso a internet");
    EXPECT_EQ(f.Doc.EdtDataHoraContingencia, QLatin1String(c.Caixa));
    if (c.Digitado) f.Doc.EdtDataHoraContingencia = QLatin1String(c.Digitado);
    p_.roteiro.limpa();
    p_.roteiro.responde(QStringLiteral("NAO"));  // stay offline
    p_.roteiro.responde(QStringLiteral("SIM"));  // go on in contingency
    const bool feita = kv::guarded([&] { f.CriarEnviar(false); });
    if (!c.DhCont) {
      EXPECT_FALSE(feita);
      EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana a Data e Hora da contingência [05/03/2024 25:00] está "
                                                          "Incorreta, por favor Verifique."));
      EXPECT_EQ(p_.valor("select coalesce(nf,'') from venda where numero='" + numero + "'"), "");
      EXPECT_EQ(p_.valor("select count(*) from danfe where numero='" + numero + "'"), "0");
      continue;
    }
    ASSERT_TRUE(feita) << p_.roteiro.textos().join(u'\n').toStdString();
    ASSERT_EQ(p_.valor("select autorizacao from danfe where numero='" + numero + "'"), "NFCEOFFLINE")
        << p_.roteiro.textos().join(u'\n').toStdString();
    const QString xml = p_.valor("select xmlx from danfe where numero='" + numero + "'");
    const auto tag = [&xml](const char* t) {
      return xml.section(QStringLiteral("<%1>").arg(QLatin1String(t)), 1).section(u'<', 0, 0);
    };
    EXPECT_TRUE(xml.contains(QLatin1String("<tpEmis>9</tpEmis>")));
    EXPECT_EQ(tag("xJust"), u"Sem acesso a internet");
    if (*c.DhCont) EXPECT_TRUE(tag("dhCont").startsWith(QLatin1String(c.DhCont))) << tag("dhCont").toStdString();
    else EXPECT_EQ(tag("dhCont"), tag("dhEmi"));
  }
  EXPECT_EQ(aut_->notasAutorizadas(), 0);
}

// The authority is asked three times, 3 s apart, before the contingency question:
// an answer on the second attempt sends the note as usual; three failures tell
// the last error and then ask.
TEST_F(EnvioNFCe, StatusTentaTresVezesAntesDaContingencia) {
  auto tentativasStatus = [&] {
    int n = 0;
    for (const auto& r : aut_->requisicoes()) n += r.servico == u"NFeStatusServico4";
    return n;
  };
  // Fails on the first attempt; the authority is back by the pause after it.
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000081/24"));
  aut_->limpaRequisicoes();
  aut_->defineRespostaBruta("<html>erro interno</html>", 500);
  QTimer volta;
  volta.setInterval(0);
  QObject::connect(&volta, &QTimer::timeout, [&] {
    if (tentativasStatus() > 0) aut_->defineRespostaBruta(QByteArray());
  });
  volta.start();
  p_.roteiro.limpa();
  EXPECT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  volta.stop();
  EXPECT_EQ(tentativasStatus(), 2);
  EXPECT_EQ(p_.roteiro.textos().filter(QStringLiteral("contingência")), QStringList());
  EXPECT_EQ(p_.roteiro.textos().filter(QStringLiteral("conectar")), QStringList());
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000081/24'"), "Autorizado");
  EXPECT_EQ(aut_->notasAutorizadas(), 1);

  // Three failures: the last error is told, then the question; "SIM" issues offline.
  FluxoNFCe g;
  carrega(g, QStringLiteral("VN-00000082/24"));
  aut_->limpaRequisicoes();
  aut_->defineRespostaBruta("<html>erro interno</html>", 500);
  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("OK"));   // the last error told
  p_.roteiro.responde(QStringLiteral("SIM"));  // enter contingency
  p_.roteiro.responde(QStringLiteral("SIM"));  // go on in contingency
  EXPECT_TRUE(kv::guarded([&] { g.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  aut_->defineRespostaBruta(QByteArray());
  EXPECT_EQ(tentativasStatus(), 3);
  const QStringList textos = p_.roteiro.textos();
  ASSERT_GE(textos.size(), 2) << textos.join(u'\n').toStdString();
  EXPECT_TRUE(textos[0].startsWith(QStringLiteral("ana, não foi possível conectar a Sefaz com a mensagem:")) &&
              textos[0].contains(QStringLiteral("500")) && textos[0].endsWith(QStringLiteral(" !!! verifique.")))
      << textos[0].toStdString();
  EXPECT_EQ(textos[1], "ana,  nao consigo me conectar com o servidor da Sefaz  deseja entrar em contingência?");
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000082/24'"), "NFCEOFFLINE");
  EXPECT_EQ(p_.valor("select nfceformaemissao from configfiscal"), "8");
  // The moment contingency began is kept (once written as no date at all).
  EXPECT_EQ(p_.valor("select year(nfcedatahoracontingencia) > 2000 from configfiscal"), "1");
}

// A company without its certificate is told so, and where to define it, before
// the authority is called: no failed call taken for a lost connection, no
// contingency offered (nothing could be signed in it either), the emission kept.
TEST_F(EnvioNFCe, SemCertificadoDizOndeDefinirSemOferecerContingencia) {
  p_.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000081/24"));
  aut_->limpaRequisicoes();
  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("OK"));
  kv::guarded([&] { f.CriarEnviar(false); });
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, a empresa [LOJA] não tem certificado digital definido: defina-o no cadastro da empresa "
                        "(Tabelas, Relação de empresas do grupo, botão Definir Certificado) !!!"});
  EXPECT_TRUE(aut_->requisicoes().empty());
  EXPECT_EQ(p_.valor("select nfceformaemissao from configfiscal"), "0");
  EXPECT_EQ(p_.valor("select count(*) from danfe where numero='VN-00000081/24' and autorizacao<>''"), "0");
}

// Without the company's certificate: a preview, which signs and sends nothing,
// is built and shown all the same; the query by key says the certificate is
// missing and calls nobody.
TEST_F(EnvioNFCe, SemCertificadoPreviaSaiEConsultaNaoChamaAAutoridade) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000082/24"));
  ASSERT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  p_.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  FluxoNFCe semCertificado;
  mostra(semCertificado, QStringLiteral("VN-00000082/24"));
  semCertificado.ConfiguraComponente();  // as the screen does when shown
  FluxoNFCe previa;
  carrega(previa, QStringLiteral("VN-00000083/24"));
  aut_->limpaRequisicoes();
  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(semCertificado.Consultar(true));
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, a empresa [LOJA] não tem certificado digital definido: defina-o no cadastro da empresa "
                        "(Tabelas, Relação de empresas do grupo, botão Definir Certificado) !!!"});
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000082/24'"), "Autorizado");
  p_.roteiro.limpa();
  kv::guarded([&] { previa.CriarEnviar(true); });
  EXPECT_EQ(p_.roteiro.textos(), QStringList());
  EXPECT_TRUE(aut_->requisicoes().empty());
  EXPECT_EQ(p_.valor("select concat(nf,'|',(select count(*) from danfe where numero='VN-00000083/24')) from venda "
                     "where numero='VN-00000083/24'"),
            "|0");
}

// The consumer's CPF and name the till's header work row keeps go into a client's
// note (found or not) and a supplier's not found; a supplier found keeps its own
// document and name, in the full load and in the re-send's.
TEST_F(EnvioNFCe, CpfDoConsumidorDoCaixaNuncaNoFornecedorAchado) {
  const QString sistema = SistemaEmExecucao();
  struct Volta {
    QString s;
    ~Volta() { DefineSistemaEmExecucao(s); }
  } volta{sistema};
  DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
  kvtest::GuardaGlobal balcao{TabelaBalcaoMaquina, QStringLiteral("cfbalcao") + NumeroMaquina};
  p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
  ExecutaSqlLocal(
      QStringLiteral("insert into %1 (cpf,cliente) values ('111.444.777-35','JOAO DO CAIXA')").arg(TabelaBalcaoMaquina));
  p_.executa("insert into fornec (fantasia,nome,cgc,cpf,pais) values ('FORN','Fornecedor Nacional Ltda',"
             "'11.444.777/0001-61','','BRASIL')");
  struct Caso {
    const char *numero, *cliente, *cnpj, *cpf, *nome, *destinatario;
  } casos[] = {{"VN-00000091/24", "MARIA", "", "111.444.777-35", "JOAO DO CAIXA", "11144477735"},
               {"DF-00000092/24", "FORN", "11.444.777/0001-61", "", "Fornecedor Nacional Ltda", ""},
               {"DF-00000093/24", "NINGUEM", "", "111.444.777-35", "JOAO DO CAIXA", "11144477735"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    const QString numero = QLatin1String(c.numero);
    venda(numero, QLatin1String(c.cliente));
    for (const bool reenvio : {false, true}) {
      if (reenvio && c.cnpj[0] == 0) continue;  // the re-send: the supplier found
      FluxoNFCe f;
      if (reenvio)
        ASSERT_TRUE(f.CarregaVendaReenvio(QStringLiteral("LOJA"), numero, QLatin1String(c.cliente),
                                          QStringLiteral("codigo")));
      else
        ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                        QLatin1String(c.cliente), QStringLiteral("codigo"), false, QString())
                        .Pronta);
      EXPECT_EQ(f.Doc.EdtClienteCnpj, QLatin1String(c.cnpj)) << reenvio;
      EXPECT_EQ(f.Doc.EdtClienteCpf, QLatin1String(c.cpf)) << reenvio;
      EXPECT_EQ(f.Doc.EdtClienteRazaoSocial, QLatin1String(c.nome)) << reenvio;
    }
    EXPECT_EQ(p_.valor(QStringLiteral("select coalesce(destinatario,'') from venda where numero='%1'").arg(numero)),
              QLatin1String(c.destinatario));
  }
  ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
}

// The probe pauses 3 s after every call that raised, the last one too: three
// failures wait 3 x 3 s and tell once; an answer at the second call waits once.
TEST_F(EnvioNFCe, SondaPausaTresSegundosDepoisDeCadaFalha) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000083/24"));
  f.Contexto().PreparaNFCe(QStringLiteral("LOJA"), QStringLiteral("VN-00000083/24"));
  aut_->defineRespostaBruta("<html>erro interno</html>", 500);
  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("OK"));
  qint64 antes = kv::teste::pausasPedidasNFCe();
  EXPECT_FALSE(TestaConexaoSefaz(f, 3));
  EXPECT_EQ(kv::teste::pausasPedidasNFCe() - antes, 9000);
  EXPECT_EQ(p_.roteiro.textos().size(), 1);

  int chamadas = 0;
  QTimer volta;
  volta.setInterval(0);
  QObject::connect(&volta, &QTimer::timeout, [&] {
    for (const auto& r : aut_->requisicoes()) chamadas += r.servico == u"NFeStatusServico4";
    if (chamadas > 0) aut_->defineRespostaBruta(QByteArray());
  });
  aut_->limpaRequisicoes();
  p_.roteiro.limpa();
  volta.start();
  antes = kv::teste::pausasPedidasNFCe();
  EXPECT_TRUE(TestaConexaoSefaz(f, 3));
  volta.stop();
  aut_->defineRespostaBruta(QByteArray());
  EXPECT_EQ(kv::teste::pausasPedidasNFCe() - antes, 3000);
  EXPECT_EQ(p_.roteiro.textos(), QStringList());
}

TEST_F(EnvioNFCe, PerguntasDeTributosDoMovimento) {
  venda(QStringLiteral("VN-00000054/24"), QStringLiteral("MARIA"));
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"),
                                  QStringLiteral("VN-00000054/24"), QStringLiteral("MARIA"), QStringLiteral("codigo"),
                                  false, QString())
                  .Pronta);
  // One item's ICMS typed by hand, the other computed: the question, and "NAO" stops.
  p_.executa("update vendadet set ValorBCIcms=10,ValorIcms=1.8 where numero='VN-00000054/24' and codigo='A'");
  p_.executa(
      "update vendadet set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null where "
      "numero='VN-00000054/24' and codigo='B'");
  p_.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("preenchidos tributos manualmente")));
  EXPECT_EQ(p_.valor("select nf from venda where numero='VN-00000054/24'"), "");
  // An entry CFOP on an outgoing note: the tax-code question; "SIM" stops the build.
  p_.executa("update vendadet set ValorBCIcms=null,ValorIcms=null,natureza='1102' where numero='VN-00000054/24'");
  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(true); }));
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("que não é utilizado para documentos de saída")));
}

TEST_F(EnvioNFCe, ReferenciaCincoMilEUmRecusaANota) {
  venda(QStringLiteral("VN-00000043/24"), QStringLiteral("MARIA"));
  const QString d = QStringLiteral(
      "(select 0 d union all select 1 union all select 2 union all select 3 union all "
      "select 4 union all select 5 union all select 6 union all select 7 union all "
      "select 8 union all select 9)");
  p_.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,tipo,numecf,numcoo,modelo) select "
                            "'VN-00000043/24','LOJA','Cupom','001',lpad(a.d+10*b.d+100*c.d+1000*e.d,6,'0'),'2D' from "
                            "%1 a,%1 b,%1 c,%1 e where a.d+10*b.d+100*c.d+1000*e.d<5001")
                 .arg(d));
  FluxoNFCe f;
  f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), QStringLiteral("VN-00000043/24"),
                      QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString());
  PreparaNFCe(QStringLiteral("LOJA"), QStringLiteral("VN-00000043/24"));
  f.Doc.EdtNumeroNF = QStringLiteral("000124");
  EXPECT_EQ(f.MontaNota(), QStringLiteral("Quantidade máxima de ocorrências de NFref atingido."));
  p_.executa("delete from nfeconhecimento order by recno desc limit 1");
  EXPECT_EQ(f.MontaNota(), QString());
  EXPECT_EQ(KvNFCe().NotasFiscais().GetItem(0)->NFe.ide.NFref.Count(), 5000);
}

TEST_F(EnvioNFCe, NcmEPisCofinsRecusamAntesDeNumerar) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000070/24"));
  struct Caso {
    const char* ajuste;
    bool exigePisCofins;
    const char* inicio;
  };
  const Caso casos[] = {
      {"update estoque set ncm='2202' where codigo='B'", false, "ana, foi verificado na lista de itens da nota"},
      {"update estoque set ncm='' where codigo='A'", false, "ana, foi verificado na lista de itens da nota"},
      {"update estoque set ncm=null where codigo='A'", false, "ana, foi verificado na lista de itens da nota"},
      {"update vendadet set cofcst='' where codigo='B'", true,
       "ana, existem lançamentos sem definição de código Pis "
       "ou cofins, foi configurado que não é possível emitir "
       "NFE sem esses códigos!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ajuste);
    p_.executa("update estoque set ncm='22021000'");
    p_.executa("update vendadet set piscst='01',cofcst='01'");
    p_.executa(QString::fromUtf8(c.ajuste));
    nfeexigepiscofins = c.exigePisCofins;
    for (bool previa : {false, true}) {
      p_.roteiro.limpa();
      EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(previa); }));
      EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(QString::fromUtf8(c.inicio)))
          << p_.roteiro.ultima().texto.toStdString();
      EXPECT_EQ(p_.roteiro.ultima().titulo, QStringLiteral("Atenção"));
    }
    EXPECT_EQ(p_.valor("select nf from venda where numero='VN-00000070/24'"), "");
  }
  // A missing PIS code passes while the setting is off; an NCM of 2 digits (a
  // service's "00") passes.
  p_.executa("update estoque set ncm='22021000'");
  p_.executa("update estoque set ncm='00' where codigo='B'");
  p_.executa("update vendadet set piscst='01',cofcst='01'");
  nfeexigepiscofins = false;
  p_.roteiro.limpa();
  EXPECT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000070/24'"), "Autorizado");
}

// An item without a CFOP while the CFOP is required: the screen's build refuses
// with the screen's own text (the description in single quotes), and the till's
// generation with the generation's (in double quotes, the option's name closed).
TEST_F(EnvioNFCe, CfopObrigatorioNaTelaENoCaixa) {
  kvtest::GuardaGlobal cfop{cfopobrigatorionositens};
  cfopobrigatorionositens = true;
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000075/24"));
  p_.executa("update vendadet set natureza='' where codigo='B'");
  p_.roteiro.limpa();
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));
  EXPECT_EQ(p_.roteiro.ultima().texto,
            QStringLiteral("ana, informe CFOP do item 'Suco de uva' ou configure a opção \"Obrigatório preenchimento "
                           "do CFOP dos itens nas movimentações pertinentes. Operação abortada!"));
  EXPECT_EQ(p_.roteiro.ultima().titulo, QStringLiteral("Atenção"));

  p_.roteiro.limpa();
  p_.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), QStringLiteral("VN-00000075/24"), true);
  EXPECT_EQ(p_.roteiro.ultima().texto,
            QStringLiteral("ana, informe CFOP do item \"Suco de uva\" ou configure a opção \"Obrigatório "
                           "preenchimento do CFOP dos itens nas movimentações pertinentes\". Operação abortada!"));
  EXPECT_EQ(p_.valor("select count(*) from danfe where numero='VN-00000075/24'"), "0");
}

// A note authorised out of time (150) gives its ICMS back to the movement and
// its items, as one authorised in time does, by the screen and by the till's
// issue alike: they were left without it.
TEST_F(EnvioNFCe, NotaAutorizadaForaDePrazoDevolveOIcmsAoMovimento) {
  for (const bool pelaTela : {true, false}) {
    const QString numero = pelaTela ? QStringLiteral("VN-00000081/24") : QStringLiteral("VN-00000082/24");
    aut_->programaAutorizacao(150, QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo"));
    p_.roteiro.limpa();
    ASSERT_NO_FATAL_FAILURE(emiteVenda(numero, pelaTela));
    EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='" + numero + "'"), "Autorizado") << pelaTela;
    // The totals of the note as authorised, and its items' ICMS.
    const QString xml = p_.valor("select xmlx from danfe where numero='" + numero + "'");
    const QString total = xml.section(QStringLiteral("<ICMSTot>"), 1).section(QStringLiteral("</ICMSTot>"), 0, 0);
    const auto campo = [](const QString& x, const char* tag) {
      return x.section(u'<' + QLatin1String(tag) + u'>', 1).section(u'<', 0, 0);
    };
    ASSERT_FALSE(campo(total, "vICMS").isEmpty()) << pelaTela;
    EXPECT_EQ(p_.valor("select concat(cast(ValorBCIcms as decimal(15,2)),'|',cast(ValorIcms as decimal(15,2))) "
                       "from venda where numero='" + numero + "'"),
              campo(total, "vBC") + u'|' + campo(total, "vICMS"))
        << pelaTela;
    EXPECT_EQ(p_.valor("select group_concat(cast(ValorIcms as decimal(15,2)) order by codigo) from vendadet where "
                       "numero='" + numero + "'"),
              "1.80,3.60")
        << pelaTela;
  }
}

// A line "12" adds to the sale while "a0"'s note is at the authority is on no
// item of the note: the authorised ICMS goes back to the line each item was
// built from (by the screen and by the till's issue), never to the new line by
// its place in the list ("0" comes first by the code).
TEST_F(EnvioNFCe, IcmsDaNotaVoltaAsLinhasDeQueOsItensForamMontados) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const bool pelaTela : {true, false}) {
    const QString numero = pelaTela ? QStringLiteral("VN-00000083/24") : QStringLiteral("VN-00000084/24");
    p_.roteiro.limpa();
    kvtest::AntesDoComando outra(
        // Once the authority answered: the register rows read under lock first.
        [](const QString& sql) {
          return sql.startsWith(QLatin1String("select autorizacao from danfe")) &&
                 sql.contains(QLatin1String("for update"));
        },
        [&] {
          estacoes.B.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,"
                                            "precovenda,total,tipo,natureza,sittrib,icms,piscst,cofcst) values "
                                            "('LOJA','%1','0','Acrescentado',1,'UN',5,5,'1','5102','000',18,'01',"
                                            "'01')")
                                 .arg(numero));
        });
    ASSERT_NO_FATAL_FAILURE(emiteVenda(numero, pelaTela));
    EXPECT_TRUE(outra.disparou()) << pelaTela;
    EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='" + numero + "'"), "Autorizado") << pelaTela;
    EXPECT_EQ(p_.valor("select group_concat(codigo,':',coalesce(cast(ValorIcms as decimal(15,2)),'-') order by "
                       "codigo) from vendadet where numero='" + numero + "'"),
              "0:-,A:1.80,B:3.60")
        << pelaTela;
  }
}

// The screen's note takes its items in the screen's order (a column of the
// items' table; anything else is the code) and gives each item's ICMS back to
// that item; an NCM of a size the layout refuses stops the note also when no
// person waits (the unattended screen).
TEST_F(EnvioNFCe, ItensNaOrdemDaTelaENcmConferidoSemPessoa) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000072/24"));
  p_.executa("update vendadet set detalhada='Zz agua mineral' where codigo='A'");
  f.Doc.EdtOrdem = QStringLiteral("detalhada");
  p_.roteiro.limpa();
  ASSERT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  const TNFe& nfe = KvNFCe().NotasFiscais().GetItem(0)->NFe;
  ASSERT_EQ(nfe.det.Count(), 2);
  EXPECT_EQ(nfe.det.GetItem(0)->prod.xProd, QStringLiteral("Suco de uva"));
  EXPECT_EQ(nfe.det.GetItem(1)->prod.xProd, QStringLiteral("Zz agua mineral"));
  EXPECT_EQ(p_.valor("select concat(cast(ValorIcms as double)) from vendadet where codigo='B'").toDouble(),
            double(nfe.det.GetItem(0)->imposto.ICMS.vICMS));
  EXPECT_EQ(p_.valor("select concat(cast(ValorIcms as double)) from vendadet where codigo='A'").toDouble(),
            double(nfe.det.GetItem(1)->imposto.ICMS.vICMS));
  // A text that names no column of the items' table: the code orders.
  for (const char* ordem : {"codigo desc", "naoexiste"}) {
    f.Doc.EdtOrdem = QString::fromLatin1(ordem);
    NotaFiscal* n = monta(f, QStringLiteral("VN-00000072/24"));
    ASSERT_NE(n, nullptr) << ordem;
    EXPECT_EQ(n->NFe.det.GetItem(0)->prod.xProd, QStringLiteral("Zz agua mineral")) << ordem;
  }

  // Eight characters but seven digits: refused by the unattended screen too.
  FluxoNFCe sem(true);
  carrega(sem, QStringLiteral("VN-00000073/24"));
  p_.executa("update estoque set ncm='2202100a' where codigo='B'");
  p_.roteiro.limpa();
  PreparaNFCe(QStringLiteral("LOJA"), QStringLiteral("VN-00000073/24"));
  EXPECT_FALSE(sem.MontaNota().isEmpty());
  EXPECT_TRUE(p_.roteiro.textos().join(u'\n').contains(QStringLiteral("código interno [B]")))
      << p_.roteiro.textos().join(u'\n').toStdString();
}

TEST_F(EnvioNFCe, RejeicaoDeItemNomeiaOCodigoEOsPassosDoProgresso) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000071/24"));
  QStringList passos;
  DefineApresentadorProgresso([&](const QString& titulo, const QString& comando, const QString& texto, int, int) {
    passos << comando + u'|' + titulo + u'|' + texto;
  });
  const QString motivo = QStringLiteral("Rejeicao: Informado NCM inexistente [nItem:2]");
  aut_->programaAutorizacao(778, motivo);
  EXPECT_THROW(f.CriarEnviar(false), std::exception);
  DefineApresentadorProgresso({});
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(QStringLiteral("ana, erro no item de código [B] : \r\n")))
      << p_.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(motivo));
  EXPECT_EQ(aut_->notasAutorizadas(), 0);
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000071/24'"), "Pendente Autorização");
  // The progress window of the build: its title, the steps of the note and the send.
  EXPECT_EQ(passos.value(0), QStringLiteral("criar|Gerando NFCe...|"));
  QStringList textos;
  for (const QString& p : passos) textos << p.section(u'|', 2);
  for (const char* t : {"Adicionando itens da nota...", "Totalizando nota...", "Informando pagamentos...",
                        "Enviando dados sefaz. (2) "})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << passos.join(u'\n').toStdString();
  EXPECT_LT(textos.indexOf(QStringLiteral("Informando pagamentos...")),
            textos.indexOf(QStringLiteral("Enviando dados sefaz. (2) ")));
  EXPECT_TRUE(passos.last().startsWith(QStringLiteral("fechar|")));
}

// The batch result carrying the protocol of another note (authorised) while the
// authority rejected this one: the note is not recorded authorised from it, the
// query by key decides, and the register row stays pending.
TEST_F(EnvioNFCe, ResultadoDoLoteComProtocoloDeOutraChaveNaoAutorizaANota) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000072/24"));
  aut_->programaAutorizacao(539, QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave"));
  const QString outra = QStringLiteral("35240111222333000181650010000000991000000990");
  const QByteArray resultado = kvtest::AutoridadeTeste::respostaResultadoLote(outra);
  kvtest::AutoridadeTeste* aut = aut_.get();
  aut_->defineAntesDeResponder([aut, resultado](const QString& servico) {
    aut->defineRespostaBruta(servico == u"NFeRetAutorizacao4" ? resultado : QByteArray());
  });
  p_.roteiro.limpa();
  kv::guarded([&] { f.CriarEnviar(false); });
  aut_->defineAntesDeResponder({});
  aut_->defineRespostaBruta(QByteArray());
  EXPECT_EQ(aut_->notasAutorizadas(), 0);
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000072/24'"), "Pendente Autorização")
      << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_FALSE(p_.roteiro.textos().join(u'\n').contains(QStringLiteral("sucesso")));
}

// The batch result and the query by key both answering this note authorised
// but with no protocol number: the component refused each answer ("nada foi
// gravado") and the screen still read "authorised" from their text, stored the
// note so and told success, with no protocol to cancel it by. The row stays
// pending, to be queried again.
TEST_F(EnvioNFCe, AutorizacaoSemProtocoloNaoAutorizaANota) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000072/24"));
  kvtest::AutoridadeTeste* aut = aut_.get();
  const QRegularExpression nProt(QStringLiteral("<nProt>[^<]*</nProt>"));
  aut_->defineAntesDeResponder([aut, nProt](const QString& servico) {
    QString chave;
    for (const auto& r : aut->requisicoes())
      if (const auto m = QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).match(QString::fromUtf8(r.mensagem));
          m.hasMatch())
        chave = m.captured(1);
    QByteArray semProtocolo;
    if (!chave.isEmpty() && servico == u"NFeRetAutorizacao4")
      semProtocolo = kvtest::AutoridadeTeste::respostaResultadoLote(chave);
    else if (!chave.isEmpty() && servico == u"NFeConsultaProtocolo4")
      semProtocolo = kvtest::AutoridadeTeste::respostaConsultaSituacao(
          QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), chave, chave);
    aut->defineRespostaBruta(QString::fromUtf8(semProtocolo).remove(nProt).toUtf8());
  });
  p_.roteiro.limpa();
  kv::guarded([&] { f.CriarEnviar(false); });
  aut_->defineAntesDeResponder({});
  aut_->defineRespostaBruta(QByteArray());
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000072/24'"), "Pendente Autorização")
      << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_FALSE(p_.roteiro.textos().join(u'\n').contains(QStringLiteral("sucesso")));
  bool consultou = false;
  for (const auto& r : aut_->requisicoes()) consultou = consultou || r.servico == u"NFeRetAutorizacao4";
  EXPECT_TRUE(consultou);
}

TEST_F(EnvioNFCe, DuplicidadeComChaveOffLineRefazANotaOffLineEAConsultaAutoriza) {
  // The note issued offline and later authorised by the authority; the sale lost
  // its register row, so the screen sends the same number again as a normal note.
  p_.executa(
      "update configfiscal set nfceformaemissao='8',nfcemotivocontingencia='Sem acesso a internet',"
      "nfcedatahoracontingencia=now()");
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000072/24"));
  emiteOffLine(f);
  const QString offline = p_.valor("select xmlx from danfe where numero='VN-00000072/24'");
  const QString chave = SoNumeros(p_.valor("select danfe from danfe where numero='VN-00000072/24'")).left(44);
  ASSERT_EQ(chave.size(), 44);
  ASSERT_EQ(chave.at(34), u'9');
  {
    TKvNFe& nfe = KvNFCe();
    nfe.NotasFiscais().Clear();
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(offline));
    ASSERT_NO_THROW(nfe.Enviar(0, false, true, false));
  }
  ASSERT_EQ(aut_->notasAutorizadas(), 1);
  p_.executa("delete from danfe");
  p_.executa("update configfiscal set nfceformaemissao='0'");

  // The authority answers with its own duplicate rejection naming the offline key.
  p_.roteiro.limpa();
  EXPECT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(aut_->notasAutorizadas(), 1);
  EXPECT_EQ(p_.valor("select autorizacao from danfe where numero='VN-00000072/24'"), "Autorizado")
      << p_.valor("select group_concat(concat(danfe,' ',autorizacao)) from danfe").toStdString();
  EXPECT_EQ(p_.valor("select count(*) from danfe where numero='VN-00000072/24'"), "1");
  EXPECT_EQ(SoNumeros(p_.valor("select danfe from danfe where numero='VN-00000072/24'")).left(44), chave);
  EXPECT_EQ(p_.valor("select nf from venda where numero='VN-00000072/24'"), "000001");

  // A duplicate whose key is not an offline one is only reported and raised.
  FluxoNFCe g;
  carrega(g, QStringLiteral("VN-00000073/24"));
  QString normal = chave;
  normal[34] = u'1';
  aut_->programaAutorizacao(539, QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso "
                                                "[chNFe:%1]")
                                     .arg(normal));
  p_.roteiro.limpa();
  EXPECT_THROW(g.CriarEnviar(false), std::exception);
  EXPECT_TRUE(
      p_.roteiro.ultima().texto.startsWith(QStringLiteral("ana, aconteceu erro(s) na tentativa de gerar a nota: \r\n")))
      << p_.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(normal));
  EXPECT_EQ(KvNFCe().NotasFiscais().GetItem(0)->NFe.ide.tpEmis, teNormal);
}

// An entry of a Simples Nacional company: the typed import value is shared by the
// items' values and grossed up by the ICMS rate, a typed freight is shared evenly
// over the items, and the serials are those the purchase brought in; the note
// validates against the official schema.
TEST_F(EnvioNFCe, EntradaDoSimplesRateiaImportacaoEFreteComSeriaisDaCompra) {
  const QString numero = QStringLiteral("CP-00000008/24");
  kvtest::GuardaGlobal seriais{nfeexibirseriaisitens, true};
  p_.executa("update configfiscal set crt='1'");
  p_.executa(
      "insert into fornec (fantasia,nome,cgc,pais) values ('FORN','Fornecedor Nacional Ltda',"
      "'11.222.333/0001-81','BRASIL')");
  venda(numero, QStringLiteral("FORN"));
  p_.executa(
      QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,precovenda,"
                     "total,tipo,natureza,sittrib,icms,piscst,cofcst,vldesconto) select empresa,numero,codigo,"
                     "descricao,detalhada,qtde,unidade,precovenda,total,tipo,natureza,sittrib,icms,piscst,cofcst,"
                     "vldesconto from vendadet where numero=%1 and codigo='B'")
          .arg(EntreAspas(numero)));
  p_.executa(QStringLiteral("update venda set natureza='1102' where numero=%1").arg(EntreAspas(numero)));
  p_.executa(
      QStringLiteral("update vendadet set natureza='1102',sittrib='0900' where numero=%1").arg(EntreAspas(numero)));
  p_.executa(QStringLiteral("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA',%1,'A','SN-1'),"
                            "('LOJA',%1,'A','SN-2')")
                 .arg(EntreAspas(numero)));
  p_.executa(QStringLiteral("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA',%1,'A','VN-9')")
                 .arg(EntreAspas(numero)));
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                  QStringLiteral("FORN"), QStringLiteral("codigo"), false, QString())
                  .Pronta)
      << p_.roteiro.textos().join(u'\n').toStdString();
  f.Doc.FreteDosItens = false;
  f.Doc.EdtFreteValor = QStringLiteral("10");
  f.Doc.EdtValorImportacao = QStringLiteral("50");
  f.Doc.EdtNumeroNF = QStringLiteral("000124");
  NotaFiscal* n = monta(f, numero);
  ASSERT_TRUE(n);
  const TNFe& nfe = n->NFe;
  ASSERT_EQ(nfe.det.Count(), 3);
  // Freight 10 over three items; import 50 shared 10, 20, 20 by the values 10, 20, 20.
  const double base[] = {24.39, 48.78, 48.78}, icms[] = {4.39, 8.78, 8.78};
  // The freight goes to the cent, the last item taking the remainder, so the
  // items add up to the note's freight.
  const double frete[] = {3.33, 3.33, 3.34};
  for (int i = 0; i < 3; ++i) {
    const TDetCollectionItem* d = nfe.det.GetItem(i);
    EXPECT_DOUBLE_EQ(double(d->prod.vFrete), frete[i]);
    EXPECT_DOUBLE_EQ(double(d->imposto.ICMS.vBC), base[i]);
    EXPECT_DOUBLE_EQ(double(d->imposto.ICMS.vICMS), icms[i]);
  }
  EXPECT_NEAR(double(nfe.total.ICMSTot.vFrete), 10, 1e-9);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vBC), 121.95, 1e-9);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vICMS), 21.95, 1e-9);
  const QString xProd = nfe.det.GetItem(0)->prod.xProd;
  EXPECT_TRUE(xProd.contains(QStringLiteral("SN-1 | SN-2"))) << xProd.toStdString();
  EXPECT_FALSE(xProd.contains(QStringLiteral("VN-9")));
  n->Assinar();
  EXPECT_NO_THROW(n->Validar()) << n->XMLAssinado().toStdString();
}

// A sale of three items of 10,15 at 18 % with a freight of 10,00 typed on the
// screen, its items without ICMS values of their own: each item's ICMS is rounded to the cent (1,83) and the freight split
// 3,33 + 3,33 + 3,34, so the totals are the sums of what the items print
// (5,49 and 10,00), as the authority checks them.
TEST_F(EnvioNFCe, FreteEIcmsDosItensSomamOsTotaisNoCentavo) {
  const QString numero = QStringLiteral("VN-00000031/24");
  FluxoNFCe f;
  tresItensComFreteNaTela(f, numero, QStringLiteral("10.15"), QStringLiteral("30.45"), QStringLiteral("000125"));
  if (HasFatalFailure()) return;
  // The items carry no ICMS values of their own (as a sale of the till's): the
  // note computes them.
  p_.executa(QStringLiteral("update vendadet set valorbcicms=null,valoricms=null,valorbcicmsst=null,"
                            "valoricmsst=null where numero=%1")
                 .arg(EntreAspas(numero)));
  NotaFiscal* n = monta(f, numero);
  ASSERT_TRUE(n);
  const TNFe& nfe = n->NFe;
  ASSERT_EQ(nfe.det.Count(), 3);
  const double frete[] = {3.33, 3.33, 3.34};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TDetCollectionItem* d = nfe.det.GetItem(i);
    EXPECT_DOUBLE_EQ(double(d->prod.vFrete), frete[i]);
    EXPECT_DOUBLE_EQ(double(d->imposto.ICMS.vBC), 10.15);
    EXPECT_DOUBLE_EQ(double(d->imposto.ICMS.vICMS), 1.83);
  }
  EXPECT_NEAR(double(nfe.total.ICMSTot.vFrete), 10, 1e-9);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vBC), 30.45, 1e-9);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vICMS), 5.49, 1e-9);
  n->Assinar();
  EXPECT_NO_THROW(n->Validar()) << n->XMLAssinado().toStdString();
}

// Three lines of 9,6667 (29,0001 to pay) with a freight of 10,00 typed on the
// screen: the note states 39,00 and its items, at the cent, add up to it (0,01
// off the last item), where the items and freight came to 39,01 and the
// authority refused the note (610).
TEST_F(EnvioNFCe, FreteDaTelaComItensDeFracaoDeCentavoSomaOValorDaNota) {
  const QString numero = QStringLiteral("VN-00000035/24");
  FluxoNFCe f;
  tresItensComFreteNaTela(f, numero, QStringLiteral("9.6667"), QStringLiteral("29.0001"), QStringLiteral("000127"));
  if (HasFatalFailure()) return;
  NotaFiscal* n = monta(f, numero);
  ASSERT_TRUE(n);
  const TNFe& nfe = n->NFe;
  ASSERT_EQ(nfe.det.Count(), 3);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vNF), 39, 0.005);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vProd), 29.01, 1e-9);
  EXPECT_NEAR(double(nfe.det.GetItem(2)->prod.vDesc), 0.01, 1e-9);
  n->ValidarRegrasdeNegocios();
  EXPECT_FALSE(n->ErroRegrasdeNegocios.contains(QLatin1String("610-"))) << n->ErroRegrasdeNegocios.toStdString();
}

// The screen's note of a sale holding a line the customer gave back in an
// exchange (kind X, its detail marked "[Troca]") lists only the goods sold:
// 31,00 of products (11,00 and 20,00) and none of the given-back line's freight,
// where its 12,00 and 2,00 of freight went in as sold.
TEST_F(EnvioNFCe, LinhaDevolvidaNaTrocaFicaForaDaNotaDaTela) {
  const QString numero = QStringLiteral("VN-00000033/24");
  venda(numero, QStringLiteral("MARIA"));
  p_.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,precovenda,"
                            "total,tipo,natureza,sittrib,icms,piscst,cofcst,vldesconto,valorfrete) values ('LOJA',%1,"
                            "'A','Agua mineral','[Troca] Agua mineral',4,'UN',3,12,'X','5102','000',18,'01','01',0,"
                            "2)")
                 .arg(EntreAspas(numero)));
  FluxoNFCe f;
  mostra(f, numero);
  EXPECT_EQ(f.Doc.EdtFreteValor, QStringLiteral("0,00"));
  f.Doc.EdtNumeroNF = QStringLiteral("000126");
  NotaFiscal* n = monta(f, numero);
  ASSERT_TRUE(n);
  const TNFe& nfe = n->NFe;
  ASSERT_EQ(nfe.det.Count(), 2);
  EXPECT_EQ(nfe.det.GetItem(0)->prod.xProd, QStringLiteral("Agua mineral"));
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(0)->prod.qCom), 2);
  EXPECT_EQ(nfe.det.GetItem(1)->prod.xProd, QStringLiteral("Suco de uva"));
  EXPECT_NEAR(double(nfe.total.ICMSTot.vProd), 31, 1e-9);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vFrete), 0, 1e-9);
}

// A surcharge of 12,50 that the company's options put into the ICMS base goes
// in as 12,50: the note once handed it to the tax routine as "12.5", read back
// as 125.
TEST_F(EnvioNFCe, AcrescimoEntraNaBaseDoIcmsPeloSeuValor) {
  const QString numero = QStringLiteral("VN-00000032/24");
  venda(numero, QStringLiteral("MARIA"));
  p_.executa(QStringLiteral("delete from vendadet where numero=%1 and codigo='B'").arg(EntreAspas(numero)));
  p_.executa(QStringLiteral("update venda set total=22.5,acrescimototal=12.5 where numero=%1").arg(EntreAspas(numero)));
  p_.executa("update empresa set nfebasecalculocomfrete='T',nfebasecalculocomacrescimo='T' where descricao='LOJA'");
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                  QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString())
                  .Pronta)
      << p_.roteiro.textos().join(u'\n').toStdString();
  f.Doc.EdtAcrescimoTotal = QStringLiteral("12,50");
  f.Doc.EdtNumeroNF = QStringLiteral("000126");
  p_.executa(QStringLiteral("update vendadet set valorbcicms=null,valoricms=null where numero=%1").arg(EntreAspas(numero)));
  ASSERT_TRUE(monta(f, numero));
  EXPECT_EQ(p_.valor(QStringLiteral("select concat(cast(valorbcicms as double),'|',cast(valoricms as double)) from "
                                    "venda where numero=%1")
                         .arg(EntreAspas(numero))),
            QStringLiteral("22.5|4.05"));
}

// A pending note re-sent after another sale was loaded at this workstation goes
// out with its own volume and weights, not those the workstation's transport
// row kept from the other sale; nor does a row the NF-e screen emptied stop it.
TEST_F(EnvioNFCe, ReenvioLevaOVolumeDoProprioMovimento) {
  const QString outra = QStringLiteral("VN-00000032/24"), pendente = QStringLiteral("VN-00000033/24");
  venda(outra, QStringLiteral("MARIA"));
  p_.executa(QStringLiteral("update vendadet set qtde=7 where numero=%1").arg(EntreAspas(outra)));
  venda(pendente, QStringLiteral("MARIA"));  // 2 + 1 items weighing 1 each
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), outra,
                                  QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString())
                  .Pronta);
  const QString linha = f.Sessao().TabelaMaquina(QStringLiteral("dadosnf"));
  ASSERT_EQ(p_.valor(QStringLiteral("select concat_ws('|',transqtde+0,transpesobruto+0) from ") + linha), "14|14");
  for (const char* antes : {"", "esvaziada"}) {
    SCOPED_TRACE(antes);
    if (*antes) p_.executa(QStringLiteral("update %1 set transqtde='',transpesobruto='',transpesoliquido=''").arg(linha));
    confereVolumeDoReenvio(pendente, QStringLiteral("000126"), 3, 3, 3);
  }
}

// The transport volume the preparation writes is the whole units of the items'
// quantities on their places: 0,3 + 2,3 + 0,4 (2,9999999999999996 in double)
// are 3 volumes, as the screen's load counts them.
TEST_F(EnvioNFCe, VolumeDaPreparacaoEmUnidadesInteirasDaSoma) {
  const QString numero = QStringLiteral("VN-00000034/24");
  venda(numero, QStringLiteral("MARIA"));
  p_.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,precovenda,"
                            "total,tipo,natureza,sittrib,icms,piscst,cofcst,vldesconto) select empresa,numero,codigo,"
                            "descricao,detalhada,0.4,unidade,precovenda,2,tipo,natureza,sittrib,icms,piscst,cofcst,0 "
                            "from vendadet where numero=%1 and codigo='A'")
                 .arg(EntreAspas(numero)));
  p_.executa(QStringLiteral("update vendadet set qtde=if(codigo='B',2.3,0.3),total=if(codigo='B',46,1.5) where "
                            "numero=%1 and qtde<>0.4")
                 .arg(EntreAspas(numero)));
  FluxoNFCe f;
  mostra(f, numero);
  const QString linha = f.Sessao().TabelaMaquina(QStringLiteral("dadosnf"));
  EXPECT_EQ(p_.valor(QStringLiteral("select transqtde+0 from ") + linha), "3");
  p_.executa(QStringLiteral("update %1 set transqtde=0").arg(linha));
  PreparaNFCe(QStringLiteral("LOJA"), numero);
  EXPECT_EQ(p_.valor(QStringLiteral("select transqtde+0 from ") + linha), "3");
}

// The transport weights are the stock rows' weights to their third decimal
// (1,125 and 2,125 kg), in the preparation's row and in a re-send's own volume.
TEST_F(EnvioNFCe, PesosDeTresCasasNoVolume) {
  const QString numero = QStringLiteral("VN-00000036/24");
  venda(numero, QStringLiteral("MARIA"));  // 2 of A and 1 of B
  p_.executa("update estoque set peso=if(codigo='A',1.125,1),pesoliquido=if(codigo='A',2.125,1) where empresa='LOJA'");
  FluxoNFCe f;
  mostra(f, numero);
  const QString linha = f.Sessao().TabelaMaquina(QStringLiteral("dadosnf"));
  p_.executa(QStringLiteral("update %1 set transqtde=0,transpesobruto=0,transpesoliquido=0").arg(linha));
  PreparaNFCe(QStringLiteral("LOJA"), numero);
  EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',transqtde+0,transpesobruto+0,transpesoliquido+0) from ") +
                     linha),
            QStringLiteral("3|3.25|5.25"));
  confereVolumeDoReenvio(numero, QStringLiteral("000127"), 3, 3.25, 5.25);
}

// A line in a related unit weighs the stocked units it holds and counts one
// volume a box: 2 boxes of 12 of A (0,5 kg, 0,4 net) and 1 of B (1 kg) weigh 13
// kg (10,6 net) in 3 volumes, on the screen's load, the preparation's row and a
// re-send's own volume alike.
TEST_F(EnvioNFCe, PesoDaLinhaEmUnidadeRelacionada) {
  const QString numero = QStringLiteral("VN-00000038/24");
  venda(numero, QStringLiteral("MARIA"));  // 2 of A and 1 of B
  p_.executa(QStringLiteral("update vendadet set unidade='CX',qtderelacionada=12 where numero=%1 and codigo='A'")
                 .arg(EntreAspas(numero)));
  p_.executa("update estoque set peso=if(codigo='A',0.5,1),pesoliquido=if(codigo='A',0.4,1) where empresa='LOJA'");
  FluxoNFCe f;
  mostra(f, numero);
  const QString linha = f.Sessao().TabelaMaquina(QStringLiteral("dadosnf"));
  const QString volume =
      QStringLiteral("select concat_ws('|',transqtde+0,transpesobruto+0,transpesoliquido+0) from ") + linha;
  EXPECT_EQ(p_.valor(volume), QStringLiteral("3|13|10.6"));
  p_.executa(QStringLiteral("update %1 set transqtde=0,transpesobruto=0,transpesoliquido=0").arg(linha));
  PreparaNFCe(QStringLiteral("LOJA"), numero);
  EXPECT_EQ(p_.valor(volume), QStringLiteral("3|13|10.6"));
  confereVolumeDoReenvio(numero, QStringLiteral("000130"), 3, 13, 10.6);
}

// An amount typed on the screen that is no amount stops the note with its
// field's name, instead of going out as 0; one typed with thousands goes on.
TEST_F(EnvioNFCe, ValorDigitadoNaTelaQueNaoENumeroRecusaANota) {
  const QString numero = QStringLiteral("VN-00000037/24");
  FluxoNFCe f;
  carrega(f, numero);
  f.Doc.EdtNumeroNF = QStringLiteral("000128");
  const struct {
    QString nfcetela::DocumentoNFCe::*campo;
    const char* texto;
    const char* recusa;
  } casos[] = {
      {&nfcetela::DocumentoNFCe::EdtAcrescimoTotal, "2,5O", ", o campo [Acréscimo] não é um número válido !!!"},
      {&nfcetela::DocumentoNFCe::EdtFreteValor, "R$ 3", ", o campo [Frete] não é um número válido !!!"},
      {&nfcetela::DocumentoNFCe::EdtValorImportacao, "1,234", ", o campo [Valor da importação] aceita no máximo 2 casas decimais !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const QString antes = f.Doc.*c.campo;
    f.Doc.*c.campo = QString::fromUtf8(c.texto);
    PreparaNFCe(QStringLiteral("LOJA"), numero);
    const QString falha = f.MontaNota();
    EXPECT_TRUE(falha.endsWith(QString::fromUtf8(c.recusa))) << falha.toStdString();
    EXPECT_EQ(f.Doc.*c.campo, QString::fromUtf8(c.texto));  // what was typed stays
    f.Doc.*c.campo = antes;
  }
  f.Doc.EdtAcrescimoTotal = QStringLiteral("1.000,00");
  EXPECT_TRUE(monta(f, numero));
}

// The items' freight the load reads with its cents: 2,50 on one item is the
// note's freight of 2,50, read-only on the screen.
TEST_F(EnvioNFCe, FreteDosItensComCentavos) {
  const QString numero = QStringLiteral("VN-00000035/24");
  venda(numero, QStringLiteral("MARIA"));
  p_.executa(QStringLiteral("update vendadet set valorfrete=2.5 where numero=%1 and codigo='A'").arg(EntreAspas(numero)));
  FluxoNFCe f;
  mostra(f, numero);
  EXPECT_EQ(f.Doc.EdtFreteValor, QStringLiteral("2,50"));
  EXPECT_TRUE(f.Doc.FreteDosItens);
}

// A foreign purchase under the company's alternative import computation: each
// item's ICMS base takes its share of the import value, its PIS, COFINS and
// customs expenses, grossed up by the rate; the note validates against the schema.
TEST_F(EnvioNFCe, ImportacaoAlternativaDaCompraEstrangeira) {
  const QString numero = QStringLiteral("CP-00000009/24");
  p_.executa("update empresa set nfecalcimportacaoalternativo='T' where descricao='LOJA'");
  p_.executa("insert into fornec (fantasia,nome,cgc,pais) values ('ACME','Acme Trading Co','','ESTADOS UNIDOS')");
  venda(numero, QStringLiteral("ACME"));
  p_.executa(QStringLiteral("update venda set natureza='3102' where numero=%1").arg(EntreAspas(numero)));
  p_.executa(QStringLiteral("update vendadet set natureza='3102',pisvpis=1,cofvcofins=2,despesaaduaneira=1 where "
                            "numero=%1")
                 .arg(EntreAspas(numero)));
  FluxoNFCe f;
  ASSERT_TRUE(f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero,
                                  QStringLiteral("ACME"), QStringLiteral("codigo"), false, QString())
                  .Pronta);
  f.Doc.EdtValorImportacao = QStringLiteral("30");
  f.Doc.EdtNumeroNF = QStringLiteral("000125");
  declaracao(f);
  NotaFiscal* n = monta(f, numero);
  ASSERT_TRUE(n);
  const TNFe& nfe = n->NFe;
  ASSERT_EQ(nfe.det.Count(), 2);
  // (10 + 10 + 1 + 2 + 1) / 0.82 and (20 + 20 + 1 + 2 + 1) / 0.82.
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(0)->imposto.ICMS.vBC), 29.27);
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(0)->imposto.ICMS.vICMS), 5.27);
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(1)->imposto.ICMS.vBC), 53.66);
  EXPECT_DOUBLE_EQ(double(nfe.det.GetItem(1)->imposto.ICMS.vICMS), 9.66);
  EXPECT_NEAR(double(nfe.total.ICMSTot.vBC), 82.93, 1e-9);
  n->Assinar();
  EXPECT_NO_THROW(n->Validar()) << n->XMLAssinado().toStdString();
}

// The settings' set-up loads the company's certificate and writes its label.
TEST_F(EnvioNFCe, ConfiguracaoMostraOsDadosDoCertificado) {
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.ConfiguraComponente();
  const QString validade = f.Contexto().KvNFCe().SSL()->CertDataVenc().date().toString(QStringLiteral("dd/MM/yy"));
  EXPECT_TRUE(f.DadosCertificado.startsWith(QStringLiteral("Razão Social: "))) << f.DadosCertificado.toStdString();
  EXPECT_TRUE(f.DadosCertificado.contains(QStringLiteral("\r\nSérie Certificado: ")));
  EXPECT_TRUE(f.DadosCertificado.endsWith(QStringLiteral("\r\nValidade: ") + validade));
  EXPECT_FALSE(validade.isEmpty());
}

// Two unattended flows on two threads, each in a context with its own connection
// and its own component, issue two stored sales at the same time: each sale gets
// its own number and key, authorised and recorded in its own register row, and the
// program's component is left alone.
TEST_F(EnvioNFCe, DoisFluxosEmDuasThreadsComConexaoEComponentePropriosNaoDividemEstado) {
  struct Emissao {
    QString Numero;
    std::unique_ptr<TZConnection> Conexao;
    QString Erro, Chave;
    int NNF = 0;
    QStringList Log;
  };
  Emissao e[2];
  e[0].Numero = QStringLiteral("VN-00000071/24");
  e[1].Numero = QStringLiteral("VN-00000072/24");
  for (Emissao& x : e) {
    venda(x.Numero, QStringLiteral("MARIA"));
    x.Conexao = std::make_unique<TZConnection>(x.Numero);
    CopiaConexaoRede(x.Conexao.get());
    x.Conexao->Connect();
  }
  KvNFCe().NotasFiscais().Clear();
  auto emite = [](Emissao& x) {
    nfce::ContextoNFCe contexto(x.Conexao.get());
    contexto.Log = [&x](const QString& operacao, const QString& detalhe) { x.Log << operacao + u' ' + detalhe; };
    try {
      FluxoNFCe f(true, &contexto);
      if (!f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), x.Numero,
                               QStringLiteral("MARIA"), QStringLiteral("codigo"), false, QString())
               .Pronta) {
        x.Erro = QStringLiteral("carga");
        return;
      }
      f.CriarEnviar(false);
    } catch (const std::exception& ex) {
      x.Erro = QString::fromUtf8(ex.what());
    } catch (...) {
      x.Erro = QStringLiteral("abortado");
    }
    if (NotaFiscal* n = contexto.notaAtual()) {
      x.NNF = n->NFe.ide.nNF;
      x.Chave = SoNumeros(n->NFe.infNFe.Id);
    }
  };
  std::unique_ptr<QThread> t0(QThread::create(emite, std::ref(e[0])));
  std::unique_ptr<QThread> t1(QThread::create(emite, std::ref(e[1])));
  t0->start();
  t1->start();
  ASSERT_TRUE(t0->wait(QDeadlineTimer(120000)));
  ASSERT_TRUE(t1->wait(QDeadlineTimer(120000)));

  for (const Emissao& x : e) {
    SCOPED_TRACE(x.Numero.toStdString());
    EXPECT_EQ(x.Erro, QString()) << x.Log.join(u'\n').toStdString();
    ASSERT_EQ(x.Chave.size(), 44);
    EXPECT_EQ(p_.valor(QStringLiteral("select concat(autorizacao,'|',danfe) from danfe where numero=") +
                       EntreAspas(x.Numero)),
              QStringLiteral("Autorizado|") + x.Chave + QStringLiteral("-nfe"));
    EXPECT_EQ(p_.valor(QStringLiteral("select nf from venda where numero=") + EntreAspas(x.Numero)),
              CompletaZeros(x.NNF, 6));
  }
  EXPECT_EQ(aut_->notasAutorizadas(), 2);
  EXPECT_EQ(QSet<int>({e[0].NNF, e[1].NNF}), QSet<int>({1, 2}));
  EXPECT_NE(e[0].Chave, e[1].Chave);
  EXPECT_EQ(KvNFCe().NotasFiscais().Count(), 0);
}

// The screen's note of a movement made from another (its origin's number in its
// plate) takes the origin's receivables as its payments, the order number sent
// or not: without that option the plate was not read and the note had none.
TEST_F(EnvioNFCe, RecebimentosDaOrigemNaPlacaComOuSemNumeroDoPedido) {
  int n = 95;
  for (const bool pedido : {false, true}) {
    SCOPED_TRACE(pedido ? "com o número do pedido" : "sem o número do pedido");
    const QString numero = QStringLiteral("VN-%1/24").arg(++n, 8, 10, QChar(u'0'));
    const QString origem = QStringLiteral("VN-%1/24").arg(n + 500, 8, 10, QChar(u'0'));
    venda(numero, QStringLiteral("MARIA"));
    p_.executa(QStringLiteral("update venda set placa=%1 where numero=%2").arg(EntreAspas(origem), EntreAspas(numero)));
    p_.executa(QStringLiteral("update recpag set documento=%1 where documento=%2")
                   .arg(EntreAspas(origem + QStringLiteral("-F01")), EntreAspas(numero + QStringLiteral("-F01"))));
    FluxoNFCe f;
    mostra(f, numero);
    f.Doc.CknumPedido = pedido;
    NotaFiscal* nota = monta(f, numero);
    ASSERT_NE(nota, nullptr);
    ASSERT_EQ(nota->NFe.pag.Count(), 1);
    EXPECT_EQ(double(nota->NFe.pag.GetItem(0)->vPag), 30.0);
  }
}

// A consumer note carries no instalments: the authorities refuse an NFC-e with a
// collection group (rejection 760), whatever receivables the sale left; its
// payments say how it was paid.
TEST_F(EnvioNFCe, NotaDoConsumidorSemGrupoDeCobranca) {
  FluxoNFCe f;
  carrega(f, QStringLiteral("VN-00000090/24"));
  NotaFiscal* n = monta(f, QStringLiteral("VN-00000090/24"));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->NFe.cobr.dup.Count(), 0);
  ASSERT_EQ(n->NFe.pag.Count(), 1);
  EXPECT_EQ(double(n->NFe.pag.GetItem(0)->vPag), 30.0);
  n->ValidarRegrasdeNegocios();
  EXPECT_FALSE(n->ErroRegrasdeNegocios.contains(QLatin1String("760-"))) << n->ErroRegrasdeNegocios.toStdString();
  EXPECT_FALSE(n->GerarXML().contains(QLatin1String("<cobr>")));
}

}  // namespace
