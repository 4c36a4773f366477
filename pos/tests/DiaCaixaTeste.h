#pragma once
// A day at the till as the till leaves it in the database, for the closings and
// the cash reports: company LOJA, till "a0" worked by ANA and till "a1" by BIA on
// 14/12/2026. Rows as the till writes them:
// - the opening balance of 100,00 in DINHEIRO (" CAIXA INICIAL");
// - VN-00000001/a0 paid 55,00 in DINHEIRO with 5,00 change, NFC-e pending;
// - VN-00000002/a0 paid 80,00 by CARTAO, with a fiscal note and ICMS at 7 and
//   18 %, its NFC-e issued offline;
// - VN-00000003/a0 on CREDIARIO in two instalments of 60,00, with a discount of
//   10,00 and a cancelled item;
// - VN-00000004/a0 of 45,00 with an exchange: the return DV-00000001/a0 of 20,00
//   ("( # ) Troca de Mercadoria") and 25,00 paid in DINHEIRO;
// - a cash in of 30,00, a cash out of 15,00 and a withdrawal (SANGRIA) of 40,00,
//   all in DINHEIRO (money out stored negative);
// - VN-00000005/a0 cancelled (Tipo "C", its earlier number in Placa) with its
//   payment "CV -" of 30,00;
// - the service order OS-00000001/a0 of 70,00 paid in DINHEIRO;
// - on till a1, BIA's sale VN-00000001/a1 of 40,00 in DINHEIRO.
#include <QString>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {

class DiaCaixaTeste {
public:
  explicit DiaCaixaTeste(Partida& p) : p_(p) {}

  // The program-wide values of the workstation a0 on that day.
  void ambiente() const {
    NumeroMaquina = QStringLiteral("a0");
    TabelaConfigMaquina = QStringLiteral("configgrla0");
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    SimboloMoeda = QStringLiteral("R$");
    FixaRelogio(QStringLiteral("14/12/2026 19:30:00"));
    emitirnfcefinalvenda = false;
  }

  void grava() const {
    for (const char* t : {"caixa", "venda", "vendadet", "recpag", "os", "osdet", "danfe", "formapag", "producao"})
      p_.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p_.executa(
        "insert into formapag (descricao,usarvenda,ativo,dias) values ('DINHEIRO','S','S',0),"
        "('CARTAO','S','S',30),('CREDIARIO','S','S',30)");
    p_.executa(
        "insert into estoque (codigo,empresa,descricao,fornecedor,tipoproduto,precovenda) values "
        "('00001','LOJA','Pão francês','Moinho Sul','Produto',12),"
        "('00002','LOJA','Café torrado 500g','Café Serra','Produto',25),"
        "('00003','LOJA','Bolo de laranja','Confeitaria Lua','Produto',20),"
        "('00009','LOJA','Entrega','','Serviço',10)");
    caixa("08:00:00", " CAIXA INICIAL", "08:00:0012345", 100, "DINHEIRO", "Veltrane");
    // Sale 1: cash with change.
    venda("VN-00000001/a0", "1", "CONSUMIDOR", "José", 0, 50, "", "09:10:00");
    item("VN-00000001/a0", "1", "00001", "Pão francês", 2.5, 12, 30, 0, 0, 0);
    item("VN-00000001/a0", "1", "00003", "Bolo de laranja", 1, 20, 20, 0, 0, 0);
    caixa("09:10:00", "DINHEIRO", "VN-00000001/a0", 55, "José", "CONSUMIDOR");
    caixa("09:10:00", "( - ) Troco", "VN-00000001/a0-T0", -5, "DINHEIRO", "Veltrane");
    recebido("VN-00000001/a0-01", "DINHEIRO", 50, "CONSUMIDOR");
    // Sale 2: card, with a fiscal note.
    venda("VN-00000002/a0", "1", "Maria Conceição", "Maria", 0, 80, "000123", "10:20:00");
    item("VN-00000002/a0", "1", "00002", "Café torrado 500g", 2, 25, 50, 0, 0, 18);
    item("VN-00000002/a0", "1", "00001", "Pão francês", 2.5, 12, 30, 0, 0, 7);
    caixa("10:20:00", "CARTAO", "VN-00000002/a0", 80, "Maria", "Maria Conceição");
    p_.executa(
        "insert into recpag (empresa,documento,formapagamento,datadocumento,datavencimento,valorprevisto,"
        "valororiginal,tipo,tipolancamento,cliente,maquina) values ('LOJA','VN-00000002/a0-01','CARTAO',"
        "'2026-12-14','2027-01-13',80,80,'2','Normal','Maria Conceição','a0')");
    // Sale 3: two instalments, a discount and a cancelled item.
    venda("VN-00000003/a0", "1", "João Batista", "José", 10, 120, "", "11:05:00");
    item("VN-00000003/a0", "1", "00002", "Café torrado 500g", 4, 25, 90, 10, 0, 0);
    item("VN-00000003/a0", "1", "00003", "Bolo de laranja", 1.5, 20, 30, 0, 0, 0);
    item("VN-00000003/a0", "R", "00001", "Pão francês", 1, 12, 12, 0, 0, 0);
    caixa("11:05:00", "CREDIARIO", "VN-00000003/a0", 120, "José", "João Batista");
    for (int i = 1; i <= 2; ++i)
      p_.executa(QStringLiteral("insert into recpag (empresa,documento,formapagamento,datadocumento,datavencimento,"
                                "valorprevisto,valororiginal,tipo,tipolancamento,cliente,maquina) values ('LOJA',"
                                "'VN-00000003/a0-0%1','CREDIARIO','2026-12-14','2027-0%1-14',60,60,'2','Normal',"
                                "'João Batista','a0')")
                     .arg(i));
    // Sale 4 with an exchange of goods.
    venda("VN-00000004/a0", "1", "CONSUMIDOR", "Maria", 0, 45, "", "12:30:00");
    item("VN-00000004/a0", "1", "00002", "Café torrado 500g", 1, 25, 25, 0, 2, 0);
    item("VN-00000004/a0", "1", "00001", "Pão francês", 1.5, 12, 18, 0, 0, 0);
    venda("DV-00000001/a0", "7", "CONSUMIDOR", "Maria", 0, 20, "", "12:30:00");
    item("DV-00000001/a0", "7", "00003", "Bolo de laranja", 1, 20, 20, 0, 0, 0);
    caixa("12:30:00", "( # ) Troca de Mercadoria", "DV-00000001/a0", 20, "", "Veltrane");
    caixa("12:30:00", "DINHEIRO", "VN-00000004/a0", 25, "Maria", "CONSUMIDOR");
    recebido("VN-00000004/a0-01", "DINHEIRO", 25, "CONSUMIDOR");
    // Money put in and taken out.
    caixa("13:00:00", "( + ) Reforço de troco", "13:00:0054321", 30, "DINHEIRO", "Veltrane");
    caixa("14:00:00", "( - ) Pagamento entregador", "14:00:0011111", -15, "DINHEIRO", "Veltrane");
    caixa("15:00:00", "( - ) SANGRIA COFRE", "15:00:0022222", -40, "DINHEIRO", "Veltrane");
    // Sale 5, cancelled: the sale renumbered, its payment kept as "CV -".
    venda("VN-00000005/a0", "C", "Pedro Alves", "José", 0, 30, "", "16:00:00", "VN-00000005/a0",
          "Cliente desistiu da compra");
    item("VN-00000005/a0", "C", "00003", "Bolo de laranja", 1.5, 20, 30, 0, 0, 0);
    caixa("16:00:00", "DINHEIRO", "CV -VN-00000005/a0", 30, "José", "Pedro Alves");
    // A service order paid in cash.
    p_.executa(
        "insert into os (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,descontototal,total,nf,"
        "cupomfiscal) values ('LOJA','OS-00000001/a0','0','Oficina Lima','José','ANA','a0','2026-12-14',0,70,'',"
        "'')");
    p_.executa(
        "insert into osdet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total,data) values "
        "('LOJA','OS-00000001/a0','0','00009','Entrega',1,10,10,'2026-12-14'),"
        "('LOJA','OS-00000001/a0','0','00002','Café torrado 500g',2.4,25,60,'2026-12-14')");
    caixa("17:00:00", "DINHEIRO", "OS-00000001/a0", 70, "José", "Oficina Lima");
    recebido("OS-00000001/a0-01", "DINHEIRO", 70, "Oficina Lima");
    // The other till.
    p_.executa(
        "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,"
        "total,nf,cupomfiscal) values ('LOJA','VN-00000001/a1','1','CONSUMIDOR','Maria','BIA','a1',"
        "'2026-12-14','2026-12-14 18:00:00',0,40,'','')");
    p_.executa(
        "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,total,data) "
        "values ('LOJA','VN-00000001/a1','1','a1','00001','Pão francês',1,40,40,'2026-12-14')");
    p_.executa(
        "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
        "FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a1','2026-12-14','2026-12-14 18:00:00',"
        "'LOJA','CONSUMIDOR','VN-00000001/a1',40,'BIA','DINHEIRO','VN-00000001/a1','Maria',0)");
    // The NFC-e left behind: sale 2 offline, sale 1 awaiting authorisation.
    p_.executa(
        "insert into danfe (empresa,maquina,numero,ambiente,autorizacao,tiponfcnfe) values "
        "('LOJA','a0','VN-00000002/a0','2','NFCEOFFLINE','NFC'),"
        "('LOJA','a0','VN-00000001/a0','2','Pendente Autorização','NFC')");
  }

private:
  void caixa(const char* hora, const char* forma, const char* documento, double valor, const char* vendedor,
             const char* cliente) const {
    p_.executa(QStringLiteral("insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,"
                              "Valor,Operador,FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0',"
                              "'2026-12-14','2026-12-14 %1','LOJA','%2','%3',%4,'ANA','%5','%3','%6',0)")
                   .arg(QString::fromUtf8(hora), QString::fromUtf8(cliente), QString::fromUtf8(documento))
                   .arg(valor)
                   .arg(QString::fromUtf8(forma), QString::fromUtf8(vendedor)));
  }
  void venda(const char* numero, const char* tipo, const char* cliente, const char* vendedor, double desconto,
             double total, const char* nf, const char* hora, const char* placa = "",
             const char* observacao = "") const {
    p_.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,"
                              "descontototal,total,nf,cupomfiscal,placa,observacao) values ('LOJA','%1','%2','%3',"
                              "'%4','ANA','a0','2026-12-14','2026-12-14 %5',%6,%7,'%8','','%9','%10')")
                   .arg(QString::fromUtf8(numero), QString::fromUtf8(tipo), QString::fromUtf8(cliente),
                        QString::fromUtf8(vendedor), QString::fromUtf8(hora))
                   .arg(desconto)
                   .arg(total)
                   .arg(QString::fromUtf8(nf), QString::fromUtf8(placa), QString::fromUtf8(observacao)));
  }
  void item(const char* numero, const char* tipo, const char* codigo, const char* descricao, double qtde, double preco,
            double total, double vldesconto, double vlacrescimo, double icms) const {
    p_.executa(QStringLiteral("insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,"
                              "total,vldesconto,vlacrescimo,desconto,acrescimo,icms,valorbcicms,valoricms,data) "
                              "values ('LOJA','%1','%2','a0','%3','%4',%5,%6,%7,%8,%9,0,0,%10,%11,%12,'2026-12-14')")
                   .arg(QString::fromUtf8(numero), QString::fromUtf8(tipo), QString::fromUtf8(codigo),
                        QString::fromUtf8(descricao))
                   .arg(qtde)
                   .arg(preco)
                   .arg(total)
                   .arg(vldesconto)
                   .arg(vlacrescimo)
                   .arg(icms)
                   .arg(icms > 0 ? total : 0)
                   .arg(total * icms / 100));
  }
  void recebido(const char* documento, const char* forma, double valor, const char* cliente) const {
    p_.executa(QStringLiteral("insert into recpag (empresa,documento,formapagamento,datadocumento,datavencimento,"
                              "datapagamento,valorprevisto,valororiginal,valorreal,tipo,tipolancamento,cliente,"
                              "maquina) values ('LOJA','%1','%2','2026-12-14','2026-12-14','2026-12-14',%3,%3,%3,"
                              "'4','Normal','%4','a0')")
                   .arg(QString::fromUtf8(documento), QString::fromUtf8(forma))
                   .arg(valor)
                   .arg(QString::fromUtf8(cliente)));
  }

  Partida& p_;
};

}  // namespace kvtest
