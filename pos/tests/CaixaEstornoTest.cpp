// The sale reversal: a stored sale goes back into the sale in progress with its
// stock, serials and grid rows given back; paid again it is stored once; a
// refused copy or a failed removal leaves the stored sale whole and nothing of
// it in the sale in progress.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "common/core/UntFuncoesGenericas_Desvio.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeralEstornaVendaRegras.h"
#include "pos/gui/CxGeralEstornaVenda.h"
#include "pos/tests/PagamentoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/tests/InternosDaVendaTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvVizinhoTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class EstornoTest : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    p.executa("delete from " + TabelaBalcaoMaquina);
    p.executa("insert into " + TabelaBalcaoMaquina + " (cliente,vendedor) values ('CONSUMIDOR','José')");
    db = std::make_unique<TCaixaDb>(nullptr, venda, sessao);
    db->AbreItens();
  }
  void TearDown() override {
    db.reset();
    PagamentoTeste::TearDown();
  }
  // A stored sale of LOJA as the payment leaves it: two units of product 10,
  // the serial S-0001 of product 11 with its grid movement, a receivable and
  // two till movements.
  void produtos(const QString& tipo11 = "Produto") const {
    produto("10", 3);
    produto("11", 0, "tipoproduto='" + tipo11 + "'");
    p.executa("insert into seriecp (Empresa,Codigo,CodigoBarra,Numero) values ('LOJA','11','S-0001','CP-1')");
  }
  void vendaGuardada(const QString& numero) const {
    p.executa("insert into venda (Numero,Empresa,Tipo,Total,Cliente,Vendedor) values ('" + numero +
              "','LOJA','1',30,'Maria','Zé')");
    p.executa(
        "insert into vendadet (Numero,Empresa,Codigo,Tipo,Descricao,CodigoFornecedor,Qtde,PrecoVenda,Total,"
        "Unidade,Vendedor) values ('" +
        numero + "','LOJA','10','1','Produto 10','',2,10,20,'UN','Zé'),('" + numero +
        "','LOJA','11','1','Produto 11','S-0001',1,10,10,'UN','Zé')");
    p.executa("insert into grademovimento (Numero,Codigo,Empresa,Qtde) values ('" + numero + "','11','LOJA',1)");
    p.executa("insert into recpag (Documento,Empresa,Tipo,ValorReal) values ('" + numero + "-F00','LOJA','4',30)");
    mov(numero + "-F01", 20);
    mov(numero + "-F02", 10);
  }
  void mov(const QString& documento, double valor) const {
    p.executa(QStringLiteral("insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,"
                             "FormaPagamento,Valor,Documento) values ('LOJA','a0','Ana','2026-12-14',"
                             "'2026-12-14 09:00:00','DINHEIRO',%1,'%2')")
                  .arg(valor)
                  .arg(documento));
  }
  // A sale paid of 3 of product 10 taken from FILIAL's stock (its internal
  // exit there and entry here written with it): its number.
  QString vendaDeUmaFilial() {
    p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
    produto("10", 5);
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
              "('FILIAL','10','Produto 10','UN',8,'Produto','S',10)");
    vende("10", 3, "FILIAL");
    DadosFinalizacao paga = pagamento(30);
    LancaVendaPaga(venda, paga);
    return paga.Numero;
  }
  // The documents, their items and product 10's balances.
  QString documentosESaldos() const {
    return valor("select concat_ws('#',(select group_concat(concat(empresa,' ',numero) order by empresa,numero) "
                 "from venda),(select group_concat(concat(empresa,' ',numero,' ',qtde+0e0) order by empresa,numero) "
                 "from vendadet),(select group_concat(concat(empresa,'=',saldo+0e0) order by empresa) from estoque "
                 "where codigo='10'))");
  }
  QStringList naMesa() const {
    return linhas(
        "select codigo,codigofornecedor,concat(cast(qtde as double)),concat(cast(total as double)),tipo,"
        "tipoproduto,vendedor from " +
        itens() + " order by recno");
  }
  // The stored rows of a sale, table by table.
  QStringList guardada(const QString& numero) const {
    QStringList r;
    for (const char* t : {"venda", "vendadet", "recpag", "caixa"})
      r << QString::fromLatin1(t) + u'=' +
               valor(QStringLiteral("select count(*) from %1 where %2 like '%3%'")
                         .arg(QString::fromLatin1(t),
                              QString::fromLatin1(std::strcmp(t, "venda") == 0 || std::strcmp(t, "vendadet") == 0
                                                      ? "Numero"
                                                      : "Documento"),
                              numero));
    return r;
  }
  // The window with Numero typed whole over the preset, Enter pressed.
  static Acao estornaNumero(const QString& Numero) {
    return comoJanela<TCxGeralEstornaVendaFrm>([=](TCxGeralEstornaVendaFrm* j) {
      j->NumVendaEstornar->SetText(Numero);
      try {
        j->SigaEstornarVendaClick(j->SigaEstornarVenda);
      } catch (const EAbort&) {
      }
      if (j->isVisible()) j->Close();
    });
  }
  static Acao estorna(const QString& digitos) {
    return comoJanela<TCxGeralEstornaVendaFrm>([=](TCxGeralEstornaVendaFrm* j) {
      EXPECT_EQ(j->NumVendaEstornar->Text(), "VN-00000000/A0");
      j->NumVendaEstornar->SetText("VN-" + digitos + "/A0");
      try {
        j->SigaEstornarVendaClick(j->SigaEstornarVenda);
      } catch (const EAbort&) {
      }
      if (j->isVisible()) j->Close();
    });
  }
  void abre() {
    TCxGeralEstornaVendaFrm j(db.get());
    j.ExecutarEstorno();
  }
  std::unique_ptr<TCaixaDb> db;
};

TEST_F(EstornoTest, DevolveEstoqueSeriaisEGradeEApagaAVenda) {
  // The machine id is upper case in the field: the sale is found whatever its case.
  produtos();
  vendaGuardada("VN-00000007/A0");
  vendaGuardada("VN-00000008/A0");  // another sale, left alone
  // Not found: told, nothing changes.
  p.roteiro.janela(estorna("00000009"));
  abre();
  EXPECT_EQ(textos().back(),
            "A Venda de Número VN-00000009/A0 não foi Encontrada no Movimento de Estoque + Venda, Portanto não vai "
            "ser possível o estorno.");
  // "NAO": the window closes, nothing changes.
  p.roteiro.limpa();
  p.roteiro.janela(estorna("00000007"));
  p.roteiro.responde("NAO");
  abre();
  EXPECT_EQ(textos().back(), "Deseja realmente estornar a venda de número VN-00000007/A0, Cliente [ Maria ]");
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
  EXPECT_TRUE(naMesa().isEmpty());
  // Any other answer reverses it, and only its own entries: not those of a sale
  // whose number begins with its number.
  // An entry apportioned in the accounts screen takes its shares along; those
  // of the neighbour's and of the other sale's entries stay.
  kvtest::PlantaVizinho(p, QStringLiteral("VN-00000007/A0"), QStringLiteral("LOJA"), QStringLiteral("Maria"));
  kvtest::RateiaEntrada(p, "VN-00000007/A0-F00", "RTA-00001/a0");
  kvtest::RateiaEntrada(p, "VN-00000007/A01-F01", "RTA-00002/a0");
  kvtest::RateiaEntrada(p, "VN-00000008/A0-F00", "RTA-00003/a0");
  p.roteiro.limpa();
  p.roteiro.janela(estorna("00000007"));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(kvtest::EstadoDoVizinho(p, QStringLiteral("VN-00000007/A0")), "2|1|");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00001/a0"), "0");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00002/a0"), "2");
  EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00003/a0"), "2");
  kvtest::RemoveVizinho(p, QStringLiteral("VN-00000007/A0"));
  EXPECT_EQ(naMesa(), (QStringList{"10||2|20|C|P|Zé", "11|S-0001|1|10|C|P|Zé"}));
  EXPECT_EQ(venda.Cliente, "Maria");
  EXPECT_EQ(venda.Vendedor, "Zé");
  EXPECT_EQ(valor("select concat(cliente,'|',vendedor) from " + TabelaBalcaoMaquina), "Maria|Zé");
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
  EXPECT_EQ(guardada("VN-00000008/A0"), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
  EXPECT_EQ(saldo("10"), "5");
  EXPECT_EQ(valor("select count(*) from serie where CodigoBarra='S-0001' and Empresa='LOJA'"), "1");
  EXPECT_EQ(linhas("select Numero from grademovimento"), QStringList{"VN-00000008/A0"});
  EXPECT_TRUE(valor("select detalhe from " + TabelaLogAtual + " where operacao='ESTORNO'")
                  .endsWith("\nEstorno de [VN-00000007/A0]"));
}

// What the sale's NFC-e kept beside it goes with the reversed sale: the
// documents it refers to (under its number and company) and its pickup and
// delivery places (under its header's row). Paid again, the sale sends none of
// another's; the other sale keeps its own.
TEST_F(EstornoTest, ReferenciasELocaisDaNotaSaemComAVenda) {
  produtos();
  for (const char* t : {"nfeconhecimento", "enderecodanfe"}) p.executa(QString("delete from ") + t);
  vendaGuardada("VN-00000007/A0");
  vendaGuardada("VN-00000008/A0");
  p.executa("insert into nfeconhecimento (numero,empresa,chvacesso) select numero,empresa,concat('K',recno) from venda");
  p.executa("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
            "select 1,'cliente',recno,'venda',1 from venda");
  const QString outra = valor("select recno from venda where numero='VN-00000008/A0'");
  p.roteiro.janela(estorna("00000007"));
  p.roteiro.responde("SIM");
  abre();
  ASSERT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
  EXPECT_EQ(linhas("select numero from nfeconhecimento"), QStringList{"VN-00000008/A0"});
  EXPECT_EQ(linhas("select id_movimento from enderecodanfe"), QStringList{outra});
}

// A sale whose delivery is scheduled is not reversed: its goods went back to
// stock and the sale onto the till to be paid again under a new number, while
// the delivery stayed under a number no movement holds. Told, nothing of the
// sale changes; the delivery deleted, it is reversed.
TEST_F(EstornoTest, EntregaAgendadaSeguraOEstorno) {
  produtos();
  p.executa("delete from etentrega");
  vendaGuardada("VN-00000007/A0");
  p.executa("insert into etentrega (empresa,numero) select empresa,numero from venda where numero='VN-00000007/A0'");
  p.roteiro.janela(estorna("00000007"));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(textos().back(), "Ana, não é possível estornar o movimento [VN-00000007/A0] pois existe entrega "
                             "associada, será necessário excluir a entrega primeiro !!!");
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
  EXPECT_TRUE(naMesa().isEmpty());
  p.executa("delete from etentrega");
  p.roteiro.limpa();
  p.roteiro.janela(estorna("00000007"));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
}

// The serials a sale's line sold (two on one line of 2, none named on the
// line itself) go back on hand with the reversal, and their sale rows go: the
// till takes them again for the sale paid anew, where they stayed sold and were
// refused as not found. Another sale's serial stays sold.
TEST_F(EstornoTest, SeriaisVendidosVoltamAoEstoqueNoEstorno) {
  produtos();
  p.executa("insert into seriecp (Empresa,Codigo,CodigoBarra,Numero) values ('LOJA','11','S-0002','CP-1'),"
            "('LOJA','11','S-0003','CP-1')");
  for (const char* numero : {"VN-00000007/A0", "VN-00000008/A0"}) {
    const QString n = QString::fromLatin1(numero);
    p.executa("insert into venda (Numero,Empresa,Tipo,Total,Cliente,Vendedor) values ('" + n +
              "','LOJA','1',20,'Maria','Zé')");
    p.executa("insert into vendadet (Numero,Empresa,Codigo,Tipo,Descricao,CodigoFornecedor,Qtde,PrecoVenda,Total,"
              "Unidade,Vendedor) values ('" + n + "','LOJA','11','1','Produto 11','',2,10,20,'UN','Zé')");
  }
  p.executa("insert into serievn (Numero,Empresa,codigo,codigobarra) values ('VN-00000007/A0','LOJA','11','S-0001'),"
            "('VN-00000007/A0','LOJA','11','S-0002'),('VN-00000008/A0','LOJA','11','S-0003')");
  p.roteiro.janela(estorna("00000007"));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
  EXPECT_EQ(linhas("select codigobarra from serie where empresa='LOJA' and codigo='11' order by codigobarra"),
            (QStringList{"S-0001", "S-0002"}));
  EXPECT_EQ(linhas("select concat(numero,'|',codigobarra) from serievn"), QStringList{"VN-00000008/A0|S-0003"});
  for (const char* serial : {"S-0001", "S-0002"}) {
    SCOPED_TRACE(serial);
    const SerialDigitado d = DigitaSerialCaixa(*db, QString::fromLatin1(serial));
    EXPECT_TRUE(d.LimpaCampo);
    EXPECT_TRUE(d.Aviso.Vazio()) << d.Aviso.Texto.toStdString();
  }
  EXPECT_EQ(DigitaSerialCaixa(*db, "S-0003").Aviso.Texto.toStdString(), "Ana, serial não encontrado, verifique !!!");
}

// Only a stored sale is reversed: a document of another kind that bears the
// number typed (the sale's dispatch, a return, a cancelled sale) is told not
// found and stays, its items never come onto the till to be paid again and the
// stock stays as it is; the posting holds to a sale under lock as well.
TEST_F(EstornoTest, SoVendaGuardadaEEstornada) {
  produto("10", 3);
  const struct {
    const char* Numero;
    const char* Tipo;
  } documentos[] = {{"EX-00000004/A0", "E"}, {"DV-00000005/A0", "7"}, {"CV-00000006/A0", "C"}};
  const auto guardado = [this](const QString& Numero) -> QString {
    return valor("select count(*) from venda where numero='" + Numero + "'") + u'|' +
           valor("select count(*) from vendadet where numero='" + Numero + "'");
  };
  for (const auto& d : documentos) {
    SCOPED_TRACE(d.Numero);
    const QString numero = QString::fromLatin1(d.Numero);
    p.executa(QStringLiteral("insert into venda (Numero,Empresa,Tipo,Total,Cliente,Vendedor) values "
                             "('%1','LOJA','%2',20,'Maria','Zé')")
                  .arg(numero, QString::fromLatin1(d.Tipo)));
    p.executa(QStringLiteral("insert into vendadet (Numero,Empresa,Codigo,Tipo,Descricao,Qtde,PrecoVenda,Total,"
                             "Unidade) values ('%1','LOJA','10','%2','Produto 10',2,10,20,'UN')")
                  .arg(numero, QString::fromLatin1(d.Tipo)));
    p.roteiro.limpa();
    p.roteiro.janela(estornaNumero(numero));
    abre();
    EXPECT_EQ(textos().back(), TextoVendaNaoEncontrada(numero));
    EXPECT_TRUE(naMesa().isEmpty());
    EXPECT_EQ(guardado(numero), "1|1");
  }
  p.roteiro.limpa();
  const QString cliente = venda.Cliente;
  EXPECT_FALSE(EstornaVenda(*db, "LOJA", "EX-00000004/A0", VendaEstornada{true, "Maria", "Zé"}));
  EXPECT_TRUE(naMesa().isEmpty());
  EXPECT_EQ(guardado("EX-00000004/A0"), "1|1");
  EXPECT_EQ(venda.Cliente, cliente);
  EXPECT_EQ(saldo("10"), "3");
}

// The reversal works in the till's session: the sale is looked up on the
// connection given (a sale written there and not yet committed is found), and
// the reversal of a stored sale logs the session's user and company, whatever
// the program holds meanwhile.
TEST_F(EstornoTest, EstornoSegueASessao) {
  produtos();
  vendaGuardada("VN-00000007/A0");
  {
    TZConnection outra;
    CopiaConexaoRede(&outra);
    outra.StartTransaction();
    ASSERT_TRUE(
        ExecutaSql("insert into venda (Numero,Empresa,Tipo,Cliente,Vendedor) values "
                   "('VN-00000009/A0','LOJA','1','Rui','Zé')",
                   &outra));
    const VendaEstornada aberta = LocalizaVendaEstorno(&outra, "LOJA", "VN-00000009/A0");
    EXPECT_TRUE(aberta.Existe);
    EXPECT_EQ(aberta.Cliente, "Rui");
    outra.Rollback();
    outra.Disconnect();
  }
  p.executa("delete from " + TabelaLogAtual + " where operacao='ESTORNO'");
  ProgramaAoContrario contrario;
  ASSERT_TRUE(EstornaVenda(*db, "LOJA", "VN-00000007/A0", LocalizaVendaEstorno(sessao.Rede, "LOJA", "VN-00000007/A0")));
  EXPECT_EQ(naMesa(), (QStringList{"10||2|20|C|P|Zé", "11|S-0001|1|10|C|P|Zé"}));
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
  EXPECT_EQ(linhas("select concat(usuario,'|',empresa) from " + TabelaLogAtual + " where operacao='ESTORNO'"),
            (QStringList{PrimeiraMaiuscula(sessao.Apelido()) + "|" + sessao.Empresa}));
}

TEST_F(EstornoTest, PagaDeNovoGuardaUmaVezEBaixaUmaVez) {
  produto("10", 5);
  vende("10", 2);
  DadosFinalizacao d = pagamento(20);
  LancaVendaPaga(venda, d);
  const QString numero = d.Numero;
  ASSERT_EQ(saldo("10"), "3");
  p.executa("delete from " + itens());  // the till clears after the payment
  EXPECT_TRUE(EstornaVenda(*db, "LOJA", numero, LocalizaVendaEstorno(sessao.Rede, "LOJA", numero)));
  EXPECT_EQ(saldo("10"), "5");
  EXPECT_EQ(itensNaMesa(), "1");
  // Paid again: one sale, one item, the stock lowered once.
  DadosFinalizacao e = pagamento(20);
  LancaVendaPaga(venda, e);
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(valor("select concat(count(*),'|',cast(sum(qtde) as double)) from vendadet where Numero like 'VN-%'"),
            "1|2");
  EXPECT_EQ(saldo("10"), "3");
  EXPECT_EQ(valor("select count(*) from caixa"), "1");
}

// Product 10's sheet takes 0,5 of FARINHA a unit: the sale of 2 consumes 1
// under its own internal exit. Reversed, the FARINHA comes back with the
// product and the exit goes, so paid again the sale takes it once, where the
// exit stayed naming an item that no longer exists and the FARINHA was taken
// a second time.
TEST_F(EstornoTest, MateriaPrimaDaVendaEstornadaVoltaEPagaDeNovoBaixaUmaVez) {
  produto("10", 5);
  produto("FARINHA", 20, "tipoproduto='Matéria Prima'");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
            "('LOJA','10','FARINHA',0.5,'',0.5)");
  // The consumptions, as "company|sale item's object|raw material=quantity".
  const auto consumos = [this] {
    return linhas("select concat(v.empresa,'|',v.placa,'|',d.codigo,'=',cast(d.qtde as double)) from venda v join "
                  "vendadet d on d.empresa=v.empresa and d.numero=v.numero where v.tipo='5' order by v.recno");
  };
  vende("10", 2);
  DadosFinalizacao d = pagamento(20);
  LancaVendaPaga(venda, d);
  const QString numero = d.Numero;
  const QString item = valor("select recno from vendadet where numero='" + numero + "'");
  ASSERT_EQ(saldo("FARINHA"), "19");
  ASSERT_EQ(consumos(), QStringList{"LOJA|" + numero + "(" + item + ")|FARINHA=1"});
  p.executa("delete from " + itens());
  ASSERT_TRUE(EstornaVenda(*db, "LOJA", numero, LocalizaVendaEstorno(sessao.Rede, "LOJA", numero)));
  EXPECT_EQ((QStringList{saldo("10"), saldo("FARINHA")}), (QStringList{"5", "20"}));
  EXPECT_EQ(consumos(), QStringList{});
  DadosFinalizacao e = pagamento(20);
  LancaVendaPaga(venda, e);
  const QString novo = valor("select recno from vendadet where numero='" + e.Numero + "'");
  EXPECT_EQ((QStringList{saldo("10"), saldo("FARINHA")}), (QStringList{"3", "19"}));
  EXPECT_EQ(consumos(), QStringList{"LOJA|" + e.Numero + "(" + novo + ")|FARINHA=1"});
}

// Maria's sale of 30,00 paid with her loyalty bonus spent 6,00 of the first
// bonus (4,00 of it used before), all of the second and 4,00 of the third. The
// reversal gives the 30,00 back, the bonus spent last first, so paid again the
// sale spends them once: 46,00 left, not 16,00.
TEST_F(EstornoTest, BonusGastoNaVendaVoltaAoClienteEPagaDeNovoGastaUmaVez) {
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('FIDELIDADE','S','S',0,0)");
  sessao.Config.formapagamentofidelidade = QStringLiteral("FIDELIDADE");
  p.executa(
      "insert into clientefidelidade (fantasia,valorbonus,valorutilizado,numeroutilizado,dataprocessado) values "
      "('Maria',10,4,'VN-00000009/a0','2026-11-01'),('Maria',20,0,null,'2026-12-01'),"
      "('Maria',50,0,null,'2026-12-05'),('João',15,0,null,'2026-12-01')");
  const auto bonus = [this] {
    return linhas("select concat(fantasia,' ',cast(valorutilizado as double),' ',coalesce(numeroutilizado,'-')) "
                  "from clientefidelidade order by recno");
  };
  produto("10", 5);
  venda.Cliente = QStringLiteral("Maria");
  vende("10", 3);
  DadosFinalizacao d = pagamento(0, 30, "FIDELIDADE");
  LancaVendaPaga(venda, d);
  const QString numero = d.Numero;
  ASSERT_EQ(bonus(), (QStringList{"Maria 10 " + numero, "Maria 20 " + numero, "Maria 4 " + numero, "João 0 -"}));
  p.executa("delete from " + itens());
  EXPECT_TRUE(EstornaVenda(*db, "LOJA", numero, LocalizaVendaEstorno(sessao.Rede, "LOJA", numero)));
  EXPECT_EQ(bonus(), (QStringList{"Maria 4 " + numero, "Maria 0 -", "Maria 0 -", "João 0 -"}));
  EXPECT_EQ(SaldoBonusFidelidade(sessao.Rede, "Maria"), 76);
  DadosFinalizacao e = pagamento(0, 30, "FIDELIDADE");
  LancaVendaPaga(venda, e);
  EXPECT_EQ(SaldoBonusFidelidade(sessao.Rede, "Maria"), 46);
  EXPECT_EQ(valor("select concat(count(*),'|',cast(sum(valorfidelidade) as double)) from venda"), "1|30");
}

// Maria's sale A spends 10,00 of her first bonus of 40,00; her sale B the
// other 30,00 of it (the bonus now names B) and 10,00 of the second. A
// reversed gives its 10,00 back though no bonus names it any more; reversed
// again it is refused and gives nothing twice; B reversed gives back its 40,00:
// her whole 90,00 again.
TEST_F(EstornoTest, BonusQueVendaSeguinteTerminouVoltaUmaVez) {
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('FIDELIDADE','S','S',0,0)");
  sessao.Config.formapagamentofidelidade = QStringLiteral("FIDELIDADE");
  p.executa("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,numeroutilizado,dataprocessado) values "
            "('Maria',40,0,null,'2026-11-01'),('Maria',50,0,null,'2026-12-01')");
  produto("10", 10);
  venda.Cliente = QStringLiteral("Maria");
  QStringList numeros;
  for (const double qtde : {1.0, 4.0}) {
    vende("10", qtde);
    DadosFinalizacao d = pagamento(0, qtde * 10, "FIDELIDADE");
    LancaVendaPaga(venda, d);
    numeros << d.Numero;
    p.executa("delete from " + itens());
  }
  ASSERT_EQ(SaldoBonusFidelidade(sessao.Rede, "Maria"), 40);
  EXPECT_TRUE(EstornaVenda(*db, "LOJA", numeros[0], LocalizaVendaEstorno(sessao.Rede, "LOJA", numeros[0])));
  EXPECT_EQ(SaldoBonusFidelidade(sessao.Rede, "Maria"), 50);
  p.executa("delete from " + itens());
  p.roteiro.responde("OK");
  EXPECT_FALSE(EstornaVenda(*db, "LOJA", numeros[0], LocalizaVendaEstorno(sessao.Rede, "LOJA", numeros[0])));
  EXPECT_EQ(SaldoBonusFidelidade(sessao.Rede, "Maria"), 50);
  p.executa("delete from " + itens());
  EXPECT_TRUE(EstornaVenda(*db, "LOJA", numeros[1], LocalizaVendaEstorno(sessao.Rede, "LOJA", numeros[1])));
  EXPECT_EQ(SaldoBonusFidelidade(sessao.Rede, "Maria"), 90);
  EXPECT_EQ(valor("select concat(cast(sum(valorutilizado) as double),'|',count(numeroutilizado)) from "
                  "clientefidelidade"),
            "0|0");
}

// A line of batch L1 reversed comes back onto the till with its batch: paid
// again it takes its units from L1 once more, and undoing that sale gives them
// back, so the batch ends as it started.
TEST_F(EstornoTest, LoteDaLinhaEstornadaBaixadoDeNovoEDevolvido) {
  produto("10", 5);
  p.executa("delete from validade");
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','10','L1',30)");
  const auto lote = [this] { return valor("select concat(cast(saldo as double)) from validade where lote='L1'"); };
  const auto estornaEPaga = [&](const QString& Numero) {
    p.executa("delete from " + itens());  // the till clears after the payment
    EXPECT_TRUE(EstornaVenda(*db, "LOJA", Numero, LocalizaVendaEstorno(sessao.Rede, "LOJA", Numero)));
    EXPECT_EQ(lote(), "30");
    EXPECT_EQ(valor("select lote from " + itens()), "L1");
  };
  vende("10", 2);
  p.executa("update " + itens() + " set lote='L1'");
  DadosFinalizacao d = pagamento(20);
  LancaVendaPaga(venda, d);
  ASSERT_EQ(lote(), "28");
  estornaEPaga(d.Numero);
  DadosFinalizacao e = pagamento(20);
  LancaVendaPaga(venda, e);
  EXPECT_EQ(lote(), "28");
  EXPECT_EQ(valor("select lote from vendadet where numero='" + e.Numero + "'"), "L1");
  // Undone: the batch as it started.
  estornaEPaga(e.Numero);
  EXPECT_EQ(saldo("10"), "5");
}

// A box of 12 reversed comes back onto the till as a box of 12: paid again it
// takes its 12 units once more, as the reversal gave them back.
TEST_F(EstornoTest, CaixaEstornadaVoltaComAsUnidadesQueTem) {
  produto("10", 88);
  p.executa("insert into unidade (descricao,unidade,relacao) values ('CX','UN',12)");
  p.executa("insert into venda (Numero,Empresa,Tipo,Total,Cliente,Vendedor) values ('VN-00000007/A0','LOJA','1',120,"
            "'Maria','Zé')");
  p.executa("insert into vendadet (Numero,Empresa,Codigo,Tipo,Descricao,Qtde,QtdeRelacionada,PrecoVenda,Total,Unidade,"
            "Vendedor) values ('VN-00000007/A0','LOJA','10','1','Produto 10',1,12,120,120,'CX','Zé')");
  ASSERT_TRUE(EstornaVenda(*db, "LOJA", "VN-00000007/A0", LocalizaVendaEstorno(sessao.Rede, "LOJA", "VN-00000007/A0")));
  EXPECT_EQ(saldo("10"), "100");
  EXPECT_EQ(valor("select concat(unidade,'|',cast(qtde as double),'|',cast(qtderelacionada as double)) from " +
                  itens()),
            "CX|1|12");
  DadosFinalizacao d = pagamento(120);
  LancaVendaPaga(venda, d);
  EXPECT_EQ(saldo("10"), "88");
}

// A sale converted from a customer order keeps the order's removed line ("R")
// under its number: reversed, only the sold line comes back onto the till, the
// sale and the removed line go, and the removed product's stock (given back when
// it was removed) is not touched; paid again, the customer pays the sold line.
// Nor does its serial come back on hand: given back at the removal, it has
// since been sold in another sale.
TEST_F(EstornoTest, LinhaExcluidaDoPedidoNaoVoltaAoCaixa) {
  produto("10", 3);
  produto("11", 7);
  p.executa("insert into seriecp (Empresa,Codigo,CodigoBarra,Numero) values ('LOJA','11','S-0009','CP-1')");
  p.executa("insert into venda (Numero,Empresa,Tipo,Total,Cliente,Vendedor) values ('VN-00000008/A0','LOJA','1',20,"
            "'Maria','Zé')");
  p.executa("insert into vendadet (Numero,Empresa,Codigo,Tipo,Descricao,CodigoFornecedor,Qtde,PrecoVenda,Total,Unidade,"
            "Vendedor) values ('VN-00000008/A0','LOJA','10','1','Produto 10','',2,10,20,'UN','Zé'),"
            "('VN-00000008/A0','LOJA','11','R','Produto 11','S-0009',1,10,10,'UN','Zé')");
  ASSERT_TRUE(EstornaVenda(*db, "LOJA", "VN-00000008/A0", LocalizaVendaEstorno(sessao.Rede, "LOJA", "VN-00000008/A0")));
  EXPECT_EQ(naMesa(), QStringList{"10||2|20|C|P|Zé"});
  EXPECT_EQ(std::pair(saldo("10"), saldo("11")), std::pair(QString("5"), QString("7")));
  EXPECT_EQ(valor("select count(*) from serie where CodigoBarra='S-0009'"), "0");
  EXPECT_EQ(guardada("VN-00000008/A0"), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
  DadosFinalizacao d = pagamento(20);
  LancaVendaPaga(venda, d);
  EXPECT_EQ(valor("select group_concat(concat(codigo,'|',cast(qtde as double)) order by recno) from vendadet where "
                  "Numero like 'VN-%'"),
            "10|2");
  EXPECT_EQ(std::pair(saldo("10"), saldo("11")), std::pair(QString("3"), QString("7")));
}

// A sale with goods of FILIAL's stock, reversed at the till: the internal
// entry and exit its payment wrote go with it (a document of another sale of
// the same number stays), each company gets its stock back and the goods go
// back onto the till as FILIAL's; paid again, FILIAL gives them once more.
TEST_F(EstornoTest, ItemDeOutraEmpresaLevaSuaEntradaESaidaInternas) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  produto("10", 5);
  produto("20", 9);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','10','Produto 10','UN',8,'Produto','S',10)");
  vende("20", 1);
  vende("10", 3, "FILIAL");
  const auto saldos = [this] { return QStringList{saldo("10", "FILIAL"), saldo("10"), saldo("20")}; };
  // The documents naming a sale, as "company|kind|sale".
  const auto internos = [this] {
    return linhas("select empresa,substring(numero,1,2),placa from venda where substring(numero,1,2) in ('SI','EI') "
                  "order by empresa,numero");
  };
  DadosFinalizacao primeira = pagamento(40);
  LancaVendaPaga(venda, primeira);
  const QString numero = primeira.Numero;
  ASSERT_EQ(internos(), (QStringList{"FILIAL|SI|" + numero, "LOJA|EI|" + numero}));
  ASSERT_EQ(saldos(), (QStringList{"5", "5", "8"}));
  p.executa("delete from " + itens());
  // FILIAL's own sale of that number took goods from LOJA's stock: its exit is
  // a LOJA document naming the same number.
  p.executa("insert into venda (empresa,numero,tipo,placa,empresapar) values ('LOJA','SI-00000099','5','" + numero +
            "','FILIAL')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','SI-00000099','10',1,'5')");
  p.roteiro.janela(estorna(numero.mid(3, 8)));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(internos(), QStringList{"LOJA|SI|" + numero});
  EXPECT_EQ(saldos(), (QStringList{"8", "5", "9"}));
  EXPECT_EQ(naMesa(), (QStringList{"20||1|10|C|P|", "10||3|30|C|P|"}));
  EXPECT_EQ(linhas("select codigo,coalesce(empresabaixa,''),detalhada from " + itens() + " order by recno"),
            (QStringList{"20||", "10|FILIAL|"}));
  DadosFinalizacao segunda = pagamento(40);
  LancaVendaPaga(venda, segunda);
  EXPECT_EQ(saldos(), (QStringList{"5", "5", "8"}));
  EXPECT_EQ(internos(), (QStringList{"FILIAL|SI|" + segunda.Numero, "LOJA|EI|" + segunda.Numero, "LOJA|SI|" + numero}));
  EXPECT_EQ(linhas("select codigo,detalhada from vendadet where numero='" + segunda.Numero + "' order by recno"),
            (QStringList{"20|", "10| [Emp=FILIAL]"}));
}

// The internal documents go with the reversal, with no serial moved: one whose
// item still holds a serial launched on it at the movement screen (FILIAL's
// exit, its serial sold; LOJA's entry, its serial on hand) refuses the
// reversal naming it, and nothing of the sale changes.
TEST_F(EstornoTest, InternoComSeriaisSeguraOEstorno) {
  const QString numero = vendaDeUmaFilial();
  const struct {
    const char *Empresa, *Prefixo, *Tabela;
  } casos[] = {{"FILIAL", "SI", "serievn"}, {"LOJA", "EI", "seriecp"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tabela);
    for (const char* t : {"serievn", "seriecp"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from " + itens());
    const QString interno = valor(QStringLiteral("select numero from venda where empresa='%1' and numero like '%2%' "
                                                 "and placa='%3'")
                                      .arg(QLatin1String(c.Empresa), QLatin1String(c.Prefixo), numero));
    ASSERT_FALSE(interno.isEmpty());
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('%2','%3','10','S9')")
                  .arg(QLatin1String(c.Tabela), QLatin1String(c.Empresa), interno));
    const QString antes = documentosESaldos();
    p.roteiro.limpa();
    p.roteiro.janela(estorna(numero.mid(3, 8)));
    p.roteiro.responde("SIM");
    abre();
    EXPECT_EQ(textos().back(), QString("Ana será necessário apagar os seriais associados a " + interno +
                                       " antes de estornar a venda !!!"));
    EXPECT_TRUE(naMesa().isEmpty());
    EXPECT_EQ(documentosESaldos(), antes);
  }
}

// FILIAL's internal exit of the sale given an NF-e of its own at the movement
// screen (its number on the exit, the note in FILIAL's register): the reversal,
// which takes the internal documents with it, is refused naming the exit, and
// nothing of the sale changes, where the exit the authority holds was deleted.
TEST_F(EstornoTest, InternoComNotaSeguraOEstorno) {
  const QString numero = vendaDeUmaFilial();
  const QString saida =
      valor("select numero from venda where empresa='FILIAL' and numero like 'SI%' and placa='" + numero + "'");
  ASSERT_FALSE(saida.isEmpty());
  p.executa("update venda set nf='000123',modelo='55' where empresa='FILIAL' and numero='" + saida + "'");
  p.executa("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('FILIAL','" + saida +
            "','NFE','00000123')");
  p.executa("delete from " + itens());
  const QString antes = documentosESaldos();
  p.roteiro.limpa();
  p.roteiro.janela(estorna(numero.mid(3, 8)));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(textos().back(), "Ana não é possível estornar a venda pois existe Nota Fiscal Eletrônica associada ao "
                             "movimento vinculado [" + saida + "], será necessário fazer o cancelamento da nota !!!");
  EXPECT_TRUE(naMesa().isEmpty());
  EXPECT_EQ(documentosESaldos(), antes);
}

// A sale in which the customer gave goods back, of this shop's stock and of
// FILIAL's: reversed, those goods go back onto the till as given back, not
// sold, each of the stock it was given back into, and the return the payment
// wrote goes with its stock and its till row, as do the internal documents;
// paid again, the exchange is posted once.
TEST_F(EstornoTest, TrocaVoltaComoDevolvidaESuaDevolucaoSai) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  produto("10", 5);
  produto("20", 5);
  produto("30", 5);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','30','Produto 30','UN',5,'Produto','S',10)");
  vende("10", 4);
  vende("20", 1);
  vende("30", 2, "FILIAL");
  p.executa("update " + itens() + " set tipo='D',imprimiu='T',detalhada='azul' where codigo<>'10'");
  const auto paga = [this] {
    const TotaisVenda t = SomaPagamento(sessao);
    DadosFinalizacao d = pagamento(double(t.Total - t.Troca));
    LancaVendaPaga(venda, d);
    return d.Numero;
  };
  const auto rastroDaTroca = [this] {
    return QStringList{saldo("10"), saldo("20"), saldo("30"), saldo("30", "FILIAL"),
                       valor("select count(*) from venda where tipo='7'"),
                       valor("select group_concat(concat(formapagamento,' ',valor+0e0) order by recno) from caixa")};
  };
  // FILIAL's goods given back reach this shop's stock: the return puts them in
  // FILIAL's, the till's internal exit and entry bring them here.
  const QStringList trocaPaga{"1", "6", "7", "5", "1", "DINHEIRO 10,( # ) Troca de Mercadoria 30"};
  const QString numero = paga();
  ASSERT_EQ(rastroDaTroca(), trocaPaga);
  p.executa("delete from " + itens());
  p.roteiro.janela(estorna(numero.mid(3, 8)));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(rastroDaTroca(), (QStringList{"5", "5", "5", "5", "0", ""}));
  EXPECT_EQ(linhas("select codigo,tipo,imprimiu,detalhada,coalesce(empresabaixa,''),concat(cast(qtde as double)),"
                   "concat(cast(comissao as double)) from " +
                   itens() + " order by recno"),
            (QStringList{"10|C|N|||4|0", "20|D|T|azul||1|0", "30|D|T|azul|FILIAL|2|0"}));
  paga();
  EXPECT_EQ(rastroDaTroca(), trocaPaga);
}

// The return a sale's exchange wrote holds an NF-e of its own: reversing the
// sale, which takes the return with it, is refused naming the return, and
// nothing of the sale changes, where the return the authority holds went too.
TEST_F(EstornoTest, DevolucaoDaTrocaComNotaSeguraOEstorno) {
  produto("10", 5);
  produto("20", 5);
  vende("10", 4);
  vende("20", 1);
  p.executa("update " + itens() + " set tipo='D',imprimiu='T' where codigo='20'");
  const TotaisVenda t = SomaPagamento(sessao);
  DadosFinalizacao d = pagamento(double(t.Total - t.Troca));
  LancaVendaPaga(venda, d);
  const QString devolucao = valor("select numero from venda where tipo='7'");
  ASSERT_FALSE(devolucao.isEmpty());
  p.executa("update venda set nf='000124',modelo='55' where numero='" + devolucao + "'");
  p.executa("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','" + devolucao +
            "','NFE','00000124')");
  p.executa("delete from " + itens());
  const auto retrato = [this] {
    return valor("select concat_ws('#',(select group_concat(concat(numero,' ',tipo) order by numero) from venda),"
                 "(select count(*) from vendadet),(select count(*) from caixa),(select group_concat(saldo+0e0 order "
                 "by codigo) from estoque where codigo in ('10','20')))");
  };
  const QString antes = retrato();
  p.roteiro.limpa();
  p.roteiro.janela(estorna(d.Numero.mid(3, 8)));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(textos().back(), "Ana não é possível estornar a venda pois existe Nota Fiscal Eletrônica associada ao "
                             "movimento vinculado [" + devolucao + "], será necessário fazer o cancelamento da nota !!!");
  EXPECT_TRUE(naMesa().isEmpty());
  EXPECT_EQ(retrato(), antes);
}

// Goods of FILIAL given back in a fraction (1,5 kg): reversed, the line still
// names FILIAL's stock, the quantity of its return matched as a number.
TEST_F(EstornoTest, TrocaDeFracaoVoltaComAEmpresaDoSeuEstoque) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  produto("10", 5);
  produto("30", 5);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','30','Produto 30','KG',5,'Produto','S',10)");
  vende("10", 4);
  vende("30", 1.5, "FILIAL");
  p.executa("update " + itens() + " set tipo='D',imprimiu='T' where codigo='30'");
  const TotaisVenda t = SomaPagamento(sessao);
  DadosFinalizacao d = pagamento(double(t.Total - t.Troca));
  LancaVendaPaga(venda, d);
  ASSERT_EQ(saldo("30", "FILIAL"), "5");
  p.executa("delete from " + itens());
  p.roteiro.janela(estorna(d.Numero.mid(3, 8)));
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(linhas("select codigo,tipo,coalesce(empresabaixa,''),concat(cast(qtde as double)) from " + itens() +
                   " order by recno"),
            (QStringList{"10|C||4", "30|D|FILIAL|1.5"}));
}

TEST_F(EstornoTest, CopiaRecusadaOuRemocaoFalhaNaoDeixaMeiaVenda) {
  // An item on the till before the reversal stays as it was.
  produto("20", 9);
  vende("20", 1);
  db->AbreItens();
  const QStringList antes = naMesa();
  // The second item is a fixed asset: the till refuses to sell it.
  produtos("Patrimônio");
  vendaGuardada("VN-00000007/A0");
  EXPECT_FALSE(
      EstornaVenda(*db, "LOJA", "VN-00000007/A0", LocalizaVendaEstorno(sessao.Rede, "LOJA", "VN-00000007/A0")));
  EXPECT_EQ(textos().back(), "Ana, não é possível lançar ítem do tipo [ Patrimônio ] para comercializar !!!");
  EXPECT_EQ(naMesa(), antes);
  EXPECT_EQ(venda.Cliente, "CONSUMIDOR");
  EXPECT_EQ(valor("select concat(cliente,'|',vendedor) from " + TabelaBalcaoMaquina), "CONSUMIDOR|José");
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
  EXPECT_EQ(saldo("10"), "3");
  // The removal fails midway: rolled back whole, the copy taken out again.
  p.executa("update estoque set tipoproduto='Produto'");
  defineFalhaLancamento([](const QString& sql) { return sql.startsWith("delete from caixa") ? 1146 : 0; });
  EXPECT_ANY_THROW(
      EstornaVenda(*db, "LOJA", "VN-00000007/A0", LocalizaVendaEstorno(sessao.Rede, "LOJA", "VN-00000007/A0")));
  defineFalhaLancamento({});
  EXPECT_EQ(naMesa(), antes);
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
  EXPECT_EQ(saldo("10"), "3");
  EXPECT_EQ(valor("select count(*) from serie"), "0");
  EXPECT_EQ(valor("select count(*) from grademovimento"), "1");
}

// The cancelled items' document cannot be numbered (its counter refuses to
// move): no window waits on the cashier while the reversal holds the sale, the
// reversal is undone whole naming why, where it went on and gave the stock
// back with no cancelled copy of the lines.
TEST_F(EstornoTest, SemNumeroDaVendaCanceladaNadaEstornado) {
  produtos();
  vendaGuardada("VN-00000007/A0");
  const kvtest::ContadorParado parado{p, "VendaCancelada", "contador de vendas canceladas fora do ar"};
  MensagemNoLancamento janelas;
  QString falha;
  try {
    EstornaVenda(*db, "LOJA", "VN-00000007/A0", LocalizaVendaEstorno(sessao.Rede, "LOJA", "VN-00000007/A0"));
  } catch (const EDatabaseError& e) {
    falha = e.Message();
  }
  EXPECT_EQ(falha, "não foi possível gerar o número da venda cancelada: contador de vendas canceladas fora do ar");
  EXPECT_FALSE(janelas.algumAberto());
  EXPECT_EQ(guardada("VN-00000007/A0"), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
  EXPECT_EQ(valor("select count(*) from vendadet where numero like 'CV-%'"), "0");
  EXPECT_EQ(saldo("10"), "3");
  EXPECT_EQ(valor("select count(*) from serie"), "0");
  EXPECT_TRUE(naMesa().isEmpty());
  EXPECT_EQ(venda.Cliente, "CONSUMIDOR");
}

// Two tills, "a0" and "12", reverse the same stored sale, each on its own
// connections and work tables.
class EstornoDuasEstacoesTest : public EstornoTest {
protected:
  void SetUp() override {
    EstornoTest::SetUp();
    estacoes = std::make_unique<DuasEstacoes>(p.amb);
    sa = estacoes->A.Sessao(sessao);
    sb = estacoes->B.Sessao(sessao);
    for (const SessaoCaixa* s : {&sa, &sb}) {
      ExecutaSql("delete from " + s->TabelaMaquina("cfbalcao"), s->Local, false);
      ExecutaSql("insert into " + s->TabelaMaquina("cfbalcao") + " (cliente,vendedor) values ('CONSUMIDOR','José')",
                 s->Local, false);
      ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
    }
    vendaA.Cliente = vendaB.Cliente = "CONSUMIDOR";
    dbA = std::make_unique<TCaixaDb>(nullptr, vendaA, sa);
    dbB = std::make_unique<TCaixaDb>(nullptr, vendaB, sb);
    dbA->AbreItens();
    dbB->AbreItens();
    produtos();
    vendaGuardada(numero);
  }
  void TearDown() override {
    defineFalhaLancamento({});
    dbA.reset();
    dbB.reset();
    estacoes.reset();
    EstornoTest::TearDown();
  }
  bool estorna(TCaixaDb& Db) { return EstornaVenda(Db, "LOJA", numero, VendaEstornada{true, "Maria", "Zé"}); }
  QString naMesaDe(const SessaoCaixa& S) const {
    return QString::number(linhasLocais(S, "select recno from " + S.TabelaMaquina("itbalcao")).size());
  }
  QStringList linhasLocais(const SessaoCaixa& S, const QString& Sql) const {
    TZQuery q(S.Local);
    AbreConsulta(&q, S.Local, Sql);
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
    return l;
  }
  // The two units of product 10 came from FILIAL's stock: the till's internal
  // entry here and exit there, their stock moved (LOJA keeps its 5, FILIAL
  // has 6 of its 8).
  void daFilial() const {
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
              "('FILIAL','10','Produto 10','UN',8,'Produto','S',10)");
    PlantaInternosDaVenda(p, "LOJA", numero, "FILIAL", "EI-00000001", "SI-00000001", "10", 2);
  }
  // What one reversal leaves: the stock and the serial given back once, the sale gone.
  void confereUmEstorno() const {
    EXPECT_EQ(saldo("10"), "5");
    EXPECT_EQ(valor("select count(*) from serie where CodigoBarra='S-0001'"), "1");
    EXPECT_EQ(guardada(numero), (QStringList{"venda=0", "vendadet=0", "recpag=0", "caixa=0"}));
    EXPECT_EQ(valor("select count(*) from vendadet where numero like 'CV-%'"), "2");
  }
  const QString numero = "VN-00000007/A0";
  std::unique_ptr<DuasEstacoes> estacoes;
  SessaoCaixa sa, sb;
  TVendaEmCurso vendaA, vendaB;
  std::unique_ptr<TCaixaDb> dbA, dbB;
};

// "12" starts its reversal while "a0" is giving the stock back: it waits for
// a0's posting, then finds the sale gone and is told, with nothing given back
// a second time, in either company, and none of the items left on its till.
TEST_F(EstornoDuasEstacoesTest, DoisCaixasEstornamAMesmaVendaUmaVez) {
  daFilial();
  std::atomic<bool> partiu{false}, chegou{false}, acabou{false};
  QStringList avisosB;
  QString falhaB;
  bool estornouB = true;
  std::thread caixaB;
  defineFalhaLancamento([&](const QString& sql) {
    // 12 has reached the sale's row in its posting.
    if (partiu && sql.contains("from venda where") && sql.contains("for update")) chegou = true;
    if (!sql.startsWith("update estoque") || partiu.exchange(true)) return 0;
    caixaB = std::thread([&] {
      DefineDesvioMensagensThread([&](const QString& Operacao, const QString& Detalhe) {
        if (Operacao.startsWith("msg:")) avisosB << Detalhe;
      });
      try {
        estornouB = estorna(*dbB);
      } catch (const std::exception& e) {
        falhaB = QString::fromUtf8(e.what());
      }
      DefineDesvioMensagensThread({});
      acabou = true;
    });
    // a0 goes on once 12 is done, or has come to the sale's row a0 holds.
    while (!acabou && !chegou) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
  });
  const bool estornouA = estorna(*dbA);
  if (caixaB.joinable()) caixaB.join();
  defineFalhaLancamento({});
  EXPECT_EQ(falhaB, QString());
  EXPECT_TRUE(estornouA);
  EXPECT_FALSE(estornouB);
  EXPECT_EQ(avisosB, QStringList{"Ana, a venda VN-00000007/A0 já foi estornada em outra estação; nada foi estornado "
                                 "aqui !!!"});
  EXPECT_EQ(naMesaDe(sa), "2");
  EXPECT_EQ(naMesaDe(sb), "0");
  EXPECT_EQ(vendaB.Cliente, "CONSUMIDOR");
  confereUmEstorno();
  EXPECT_EQ(saldo("10", "FILIAL"), "8");
  EXPECT_EQ(valor("select count(*) from venda where placa='" + numero + "'"), "0");
}

// Between a0's copy of the items and its removal: 12 reversed the sale whole,
// the office changed an item's quantity, or removed an item of the return the
// sale's exchange wrote. a0 removes nothing, is told, and its till holds none
// of the items.
TEST_F(EstornoDuasEstacoesTest, VendaEstornadaOuMudadaDepoisDaCopiaNaoEstornaAqui) {
  const QString mudou =
      "Ana, os ítens da venda VN-00000007/A0 foram alterados em outra estação durante o estorno; nada foi estornado, "
      "estorne de novo !!!";
  const QString parcela =
      "Ana, a parcela [VN-00000007/A0-F01] da venda VN-00000007/A0 foi baixada ou alterada em outra estação; nada foi "
      "estornado !!!";
  const struct {
    const char* Caso;
    const char* Escritorio;  // what the office writes meanwhile; none: 12 reverses it
    QString Aviso, Saldo;
  } casos[] = {
      {"estornada no 12", nullptr,
       "Ana, a venda VN-00000007/A0 já foi estornada em outra estação; nada foi estornado aqui !!!", "5"},
      {"ítem mudado no escritório", "update vendadet set qtde=1,total=10 where numero='VN-00000007/A0' and codigo='10'",
       mudou, "3"},
      {"ítem da devolução excluído no escritório", "delete from vendadet where numero='DV-00000001'", mudou, "3"},
      // The customer paid the open instalment at the office: the receipt is not deleted with the sale.
      {"parcela baixada no escritório",
       "update recpag set tipo='4',valorreal=20,datapagamento='2026-12-20' where documento='VN-00000007/A0-F01'",
       parcela, "3"},
      {"parcela excluída no escritório", "delete from recpag where documento='VN-00000007/A0-F01'", parcela, "3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "recpag", "caixa", "serie"}) p.executa(QString("delete from ") + t);
    p.executa("update estoque set saldo=3 where codigo='10'");
    vendaGuardada(numero);
    // The return of the goods the customer gave back in the sale.
    p.executa("update venda set placa='DV-00000001' where numero='" + numero + "'");
    p.executa("insert into venda (Numero,Empresa,Tipo,Total,placa) values ('DV-00000001','LOJA','7',10,'" + numero +
              "')");
    p.executa("insert into vendadet (Numero,Empresa,Codigo,Tipo,Qtde,Total) values ('DV-00000001','LOJA','12','7',1,"
              "10)");
    p.executa("insert into recpag (Documento,Empresa,Tipo,ValorPrevisto) values ('" + numero + "-F01','LOJA','2',20)");
    for (const SessaoCaixa* s : {&sa, &sb}) ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
    dbA->AbreItens();
    dbB->AbreItens();
    p.roteiro.limpa();
    std::atomic<bool> feito{false};
    std::thread outra;
    defineFalhaLancamento([&](const QString&) {
      if (feito.exchange(true)) return 0;
      // The other workstation's posting is a transaction of its own thread.
      outra = std::thread([&] {
        DefineDesvioMensagensThread([](const QString&, const QString&) {});
        try {
          if (!c.Escritorio) EXPECT_TRUE(estorna(*dbB));
          else estacoes->B.executa(c.Escritorio);
        } catch (const std::exception& e) {
          ADD_FAILURE() << "12: " << e.what();
        }
        DefineDesvioMensagensThread({});
      });
      outra.join();
      return 0;
    });
    EXPECT_FALSE(estorna(*dbA));
    defineFalhaLancamento({});
    EXPECT_EQ(textos(), QStringList{c.Aviso});
    EXPECT_EQ(naMesaDe(sa), "0");
    EXPECT_EQ(vendaA.Cliente, "CONSUMIDOR");
    EXPECT_EQ(saldo("10"), c.Saldo);
    EXPECT_EQ(valor("select count(*) from serie where CodigoBarra='S-0001'"), c.Saldo == "5" ? "1" : "0");
  }
}

// The office receives the sale's open instalment while the cashier is asked
// whether to reverse the sale: the reversal is refused, the receipt and the
// stock stay as they are and nothing comes onto the till.
TEST_F(EstornoDuasEstacoesTest, ParcelaRecebidaDepoisDeAchadaAVendaNaoEApagada) {
  p.executa("insert into recpag (Documento,Empresa,Tipo,ValorPrevisto) values ('" + numero + "-F01','LOJA','2',20)");
  const VendaEstornada achada = LocalizaVendaEstorno(sa.Rede, "LOJA", numero);
  estacoes->B.executa("update recpag set tipo='4',valorreal=20,datapagamento='2026-12-20' where documento='" + numero +
                      "-F01'");
  p.roteiro.limpa();
  EXPECT_FALSE(EstornaVenda(*dbA, "LOJA", numero, achada));
  EXPECT_EQ(textos(), QStringList{"Ana, a parcela [VN-00000007/A0-F01] da venda VN-00000007/A0 foi baixada ou alterada "
                                  "em outra estação; nada foi estornado !!!"});
  EXPECT_EQ(valor("select concat(tipo,'|',cast(valorreal as double)) from recpag where documento='" + numero + "-F01'"),
            "4|20");
  EXPECT_EQ(guardada(numero), (QStringList{"venda=1", "vendadet=2", "recpag=2", "caixa=2"}));
  EXPECT_EQ(saldo("10"), "3");
  EXPECT_EQ(naMesaDe(sa), "0");
}

// A sale whose NFC-e or SAT note was issued is cancelled, not reversed: found
// with its note, the cashier is told before being asked; issued at another
// workstation after the sale was found, the posting refuses it under lock.
// Either way the sale, its note number and its stock stay as they were and
// nothing comes onto the till.
TEST_F(EstornoDuasEstacoesTest, VendaComNotaEmitidaNaoEEstornada) {
  const QString aviso =
      "Ana, a venda VN-00000007/A0 já tem número de nota fiscal e não pode ser estornada, deve ser cancelada; nada "
      "foi estornado !!!";
  const struct {
    const char* Caso;
    const char* Nota;
    const char* Modelo;
  } casos[] = {{"NFC-e", "000123", "65"}, {"SAT", "45678", "59"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    const QString nota = QStringLiteral("update venda set nf='%1',modelo='%2' where numero='%3'")
                             .arg(QString::fromLatin1(c.Nota), QString::fromLatin1(c.Modelo), numero);
    // Found with its note: told at once, no question asked.
    p.executa(nota);
    p.roteiro.limpa();
    p.roteiro.janela(estornaNumero(numero));
    {
      TCxGeralEstornaVendaFrm j(dbA.get());
      j.ExecutarEstorno();
    }
    EXPECT_EQ(textos(), QStringList{aviso});
    EXPECT_EQ(guardada(numero), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
    EXPECT_EQ(naMesaDe(sa), "0");
    // Issued at 12 while a0's cashier was asked.
    p.executa("update venda set nf='',modelo='' where numero='" + numero + "'");
    const VendaEstornada achada = LocalizaVendaEstorno(sa.Rede, "LOJA", numero);
    estacoes->B.executa(nota);
    p.roteiro.limpa();
    EXPECT_FALSE(EstornaVenda(*dbA, "LOJA", numero, achada));
    EXPECT_EQ(textos(), QStringList{aviso});
    EXPECT_EQ(valor("select nf from venda where numero='" + numero + "'"), QString::fromLatin1(c.Nota));
    EXPECT_EQ(guardada(numero), (QStringList{"venda=1", "vendadet=2", "recpag=1", "caixa=2"}));
    EXPECT_EQ(saldo("10"), "3");
    EXPECT_EQ(naMesaDe(sa), "0");
    EXPECT_EQ(vendaA.Cliente, "CONSUMIDOR");
    p.executa("update venda set nf='',modelo='' where numero='" + numero + "'");
  }
}

TEST_F(EstornoTest, NumeroInicial) {
  EXPECT_EQ(NumeroEstornoInicial("a0", "26"), "VN-00000000/a0");
  EXPECT_EQ(NumeroEstornoInicial("", "26"), "VN-00000000/0026");
}

}  // namespace
}  // namespace kvtest
