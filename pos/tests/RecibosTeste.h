#pragma once
// The fixture of the receipt tests: a stored sale (header, items with an
// exchange item, a discount and a quantity 0, accented names), its client, the
// workstation's sale header work row, receivables on demand, and print targets
// of the test's own whose jobs are read back as readable text (control bytes
// written as <NN>, a line break after each line end). Golden files are compared
// with confereGolden; with KV_GRAVA_GOLDEN set they are written instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTelaImpressao.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralReimprimirVendaRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "tests/support/KvGoldenTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest::recibos {

using kv::impressao::FormatoAlvo;
using kv::impressao::TipoImpressora;

inline QString legivel(const QByteArray& b) {
  QString s;
  for (int i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c >= 0x20 && c < 0x7F) s += QLatin1Char(c);
    else s += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    if (c == 0x0D && i > 0 && b[i - 1] == 0x0A) s += QLatin1Char('\n');
  }
  return s;
}

// The moment the receipt tests stop the server's clock at (Recibos::relogio).
inline const QString DataHoraRecibo = QStringLiteral("05/03/2024 14:30:00");

// The date and time the test stopped the server's clock at, in a text, as marks.
inline QString comMarcas(QString t) {
  const MomentoServidor m = AgoraServidor();
  return t.replace(m.DataHoraTexto, QStringLiteral("<DATAHORA>"))
      .replace(m.DataTexto, QStringLiteral("<DATA>"))
      .replace(m.HoraTexto, QStringLiteral("<HORA>"));
}

// Dates and times are compared as marks (a golden file may hold either).
inline void confereGolden(const QString& nome, const QString& obtido) {
  kvtest::ConfereGolden(QStringLiteral(KV_GOLDEN_RECIBOS "/") + nome + QStringLiteral(".txt"), obtido,
                        [](const QString& t) { return comMarcas(t); });
}

class Recibos : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    ASSERT_TRUE(dir_.isValid());
    DefinePausaImpressao([](int) {});
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos(
        {{QStringLiteral("RECIBO"), TipoImpressora::Arquivo, dir_.filePath(QStringLiteral("recibo/r.prn")),
          FormatoAlvo::Bruto},
         {QStringLiteral("LPT1"), TipoImpressora::Arquivo, dir_.filePath(QStringLiteral("lpt1/r.prn")),
          FormatoAlvo::Bruto},
         {QStringLiteral("Térmica Balcão"), TipoImpressora::Arquivo, dir_.filePath(QStringLiteral("termica/r.pdf"))}});
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(-1);
    kv::impressao::GravaTelas();
    PrintDos.PrinterName.clear();
    relogio();
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    p_.executa("delete from venda");
    p_.executa("delete from vendadet");
    p_.executa("delete from recpag");
    p_.executa(QStringLiteral("update %1 set TituloCaixa='Comprovante de Venda', Fiscal01='Volte sempre', "
                              "Fiscal02='', Fiscal03='', caixaviasvenda=1")
                   .arg(TabelaConfigMaquina));
    // The receipts print in the session of the logged user and company.
    sessao_ = SessaoCaixaDoPrograma();
    sessao_.Config.SimboloMoeda = QStringLiteral("R$");
    sessao_.Config.LinhaEmpresa1 = QStringLiteral("Padaria São João Ltda");
    sessao_.Config.LinhaEmpresa2 = QStringLiteral("Rua das Acácias, 120 - Centro");
    sessao_.Config.LinhaEmpresa3 = QStringLiteral("Obrigado pela preferência!");
    sessao_.Config.FormaPagamentoComprovante.clear();
    sessao_.Config.titulocaixa = QStringLiteral("Comprovante de Venda");
    p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    ExecutaSqlLocal(QStringLiteral("delete from %1").arg(balcao()));
    ExecutaSqlLocal(QStringLiteral("insert into %1 (cpf,cliente,endereco,PAGAMENTO1,PAGAMENTO2,forma2) values "
                                   "('','','',50,72.9,'CARTÃO CRÉDITO')")
                        .arg(balcao()));
    p_.executa(
        "insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,uf,cep,foneresidencial,codigo) "
        "values ('Maria Conceição','Maria da Conceição Souza','123.456.789-09','Rua Ipê','45','Jardim',"
        "'Salvador','BA','40000-000','(71) 3333-4444','000123')");
    p_.executa(
        "insert into venda (empresa,numero,cliente,vendedor,descontototal,total,nf) values "
        "('LOJA','VN-00000042/24','Maria Conceição','José Vendedor',5,122.9,'')");
    p_.executa(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,"
        "precovenda,vldesconto,total,data) values "
        "('LOJA','VN-00000042/24','00001','789100','Pão francês crocante','','KG',2.5,12,0,30,'2024-03-05'),"
        "('LOJA','VN-00000042/24','00002','789200','Café torrado e moído extra forte 500g','','UN',3,27.5,"
        "5,77.5,'2024-03-05'),"
        "('LOJA','VN-00000042/24','00003','789300','Bolo de laranja','[Troca]','UN',1,20.4,0,20.4,"
        "'2024-03-05'),"
        "('LOJA','VN-00000042/24','00004','','Brinde','','UN',0,0,0,0,'2024-03-05')");
  }
  void TearDown() override {
    kv::impressao::DefineAlvos({});
    kv::impressao::DefineFabricaTela({});
  }

  void recebiveis() {
    p_.executa(
        "insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
        "datavencimento,tipo) values "
        "('LOJA','VN-00000042/24-F01','Maria Conceição','DINHEIRO',50,50,50,'2024-03-05','4'),"
        "('LOJA','VN-00000042/24-F02','Maria Conceição','CREDIÁRIO',36.45,36.45,0,'2024-04-05','2'),"
        "('LOJA','VN-00000042/24-F03','Maria Conceição','CREDIÁRIO',36.45,36.45,0,'2024-05-05','2'),"
        // Another company's sale of the same number: never this sale's.
        "('FILIAL','VN-00000042/24-F01','Maria Conceição','CHEQUE',999,999,0,'2024-06-05','2'),"
        // Another sale of hers whose number begins with this one's: never this sale's either.
        "('LOJA','VN-00000042/241-F01','Maria Conceição','CHEQUE',777,777,0,'2024-06-05','2')");
  }
  // The till rows the fixture sale's payment wrote: its cash and its card, as
  // the header row holds them while the sale is paid.
  void pagamentosNoCaixa() {
    p_.executa(
        "insert into caixa (empresa,documento,formapagamento,valor) values "
        "('LOJA','VN-00000042/24-F01','DINHEIRO',50),('LOJA','VN-00000042/24-F02','CARTÃO CRÉDITO',72.9)");
  }
  // A consumer typed at the till for the sale in progress, other than the
  // fixture sale's client (whose register holds 123.456.789-09).
  static constexpr const char* CpfDigitado = "111.444.777-35";
  void consumidorDigitado() {
    ExecutaSqlLocal(QStringLiteral("update %1 set cpf='%2', cliente='Maria Consumidora', endereco='Rua da Consumidora'")
                        .arg(balcao(), QLatin1String(CpfDigitado)));
  }
  void comCpf() {
    ExecutaSqlLocal(QStringLiteral("update %1 set cpf='123.456.789-09', cliente='Maria Consumidora', endereco='%2'")
                        .arg(balcao(), QString(130, QLatin1Char('E'))));
  }

  // The jobs a target received, in order, as readable text.
  QStringList trabalhos(const QString& alvo) {
    QStringList l;
    const QDir d(dir_.filePath(alvo));
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
      QFile a(d.filePath(f));
      a.open(QIODevice::ReadOnly);
      l << legivel(a.readAll());
    }
    return l;
  }
  void limpaAlvos() {
    for (const char* a : {"recibo", "lpt1"}) QDir(dir_.filePath(QLatin1String(a))).removeRecursively();
    kv::impressao::TelaGravadora::Documentos().clear();
  }
  static void relogio() { kvtest::FixaRelogio(DataHoraRecibo); }
  // Another shop's customer of the fixture's customer's name, entered before
  // LOJA's one (LOJA's rows renumbered after it).
  void clienteDeOutraLojaAntes() {
    p_.executa("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,uf,cep,foneresidencial,codigo,"
               "empresa) values ('Maria Conceição','Maria de Outra Loja','987.654.321-00','Rua Errada','9','Longe',"
               "'Recife','PE','50000-000','(81) 9999-0000','000999','FILIAL')");
    p_.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  }
  // The sale of the fixture as the till holds it.
  static VendaRecibo vendaRecibo(const QString& numero = QStringLiteral("VN-00000042/24")) {
    return {numero, QStringLiteral("Maria Conceição"), QStringLiteral("José Vendedor")};
  }
  // The sale of the fixture printed in the session's receipt type tipo.
  bool imprime(const QString& tipo, double troco = 0) {
    relogio();
    sessao_.Config.CaixaPapel = tipo;
    TCaixaImpressao c(sessao_);
    const bool ok = c.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), QStringLiteral("LOJA"),
                                vendaRecibo(), QStringLiteral("P"), nullptr, troco, QString(), QString(), QString());
    c.FormClose();
    return ok;
  }

  // The fixture sale in the receipt type tipo: reprinted from the till
  // utilities (Reimpressao), or printed as the payment prints the sale just paid.
  bool imprimeOuReimprime(const QString& tipo, bool Reimpressao) {
    if (!Reimpressao) return imprime(tipo);
    relogio();
    sessao_.Config.CaixaPapel = tipo;
    const reimpressao::Documento venda = reimpressao::LocalizaDocumento(sessao_, false, QStringLiteral("00000042/24"));
    return venda.Achou && reimpressao::Reimprime(sessao_, QString(), false, venda, nullptr);
  }

  // The header work table of the session's workstation.
  QString balcao() const { return recibo::TabelaBalcao(sessao_); }

  kvtest::Partida p_;
  QTemporaryDir dir_;
  // The receipts print for "ana" of LOJA (SetUp); the login and the company come back after the test.
  kvtest::GuardaLogin login_;
  kvtest::GuardaEmpresa empresa_;
  SessaoCaixa sessao_;
};

// The company lines of the fixture's session loaded in the program too, for the
// prints off the till's road that read the program's (the counter screen's note,
// the dispatch screen's note, the movement screen's A4 note); put back when the
// holder ends.
struct LinhasEmpresaDoPrograma {
  explicit LinhasEmpresaDoPrograma(const ConfiguracaoCaixa& c)
      : l1{LinhaEmpresa1, c.LinhaEmpresa1}, l2{LinhaEmpresa2, c.LinhaEmpresa2}, l3{LinhaEmpresa3, c.LinhaEmpresa3} {}
  kvtest::GuardaGlobal l1, l2, l3;
};

}  // namespace kvtest::recibos
