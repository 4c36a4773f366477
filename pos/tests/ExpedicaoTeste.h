#pragma once
// The fixture of the dispatch tests: the receipts' stored sale (VN-00000042/24,
// with an exchange line, a line of quantity 0 and a second line of the coffee
// with its own quantity) marked paid and waiting for dispatch, the workstation's
// item, header and serial work tables, the dispatch settings, and print targets
// read back as text.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioPaginas.h"
#include "pos/CxExpedicaoCapturaRegras.h"
#include "pos/CxExpedicaoNota.h"
#include "pos/CxExpedicaoRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/tests/RecibosTeste.h"
#include "reports/UntFuncoesGenericas_NotaA4.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest::expedicao {

inline const QString Venda = QStringLiteral("VN-00000042/24");

class Expedicao : public recibos::Recibos {
protected:
  void SetUp() override {
    Recibos::SetUp();
    linhas_ = std::make_unique<recibos::LinhasEmpresaDoPrograma>(sessao_.Config);
    // The dispatch reads the workstation's header work table by its global name.
    TabelaBalcaoMaquina = balcao();
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    for (const char* t : {"serie", "seriecp", "serievn", "empresa"})
      p_.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p_.executa("insert into empresa (descricao) values ('LOJA')");
    p_.executa("update contador set expedicao=0");
    p_.executa(QStringLiteral("update venda set tipo='1', placa='%1', data='2024-03-05', observacao='' where numero='%1'")
                   .arg(Venda));
    p_.executa("update vendadet set tipo='1' where numero='VN-00000042/24'");
    // The coffee sold on a second line of its own quantity.
    p_.executa(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,"
        "vldesconto,total,data,tipo) values ('LOJA','VN-00000042/24','00002','789200',"
        "'Café torrado e moído extra forte 500g','','UN',2,27.5,0,55,'2024-03-05','1'),"
        "('LOJA','VN-00000042/24','00009','','Item cancelado','','UN',1,1,0,1,'2024-03-05','R')");
    p_.executa("update cliente set referencia='Casa azul', apelido='Mari', fonecomercial='(71) 3222-1111'");
    p_.modulo->CriaLocMaqItBalcao(nullptr, ConexaoItensExpedicao());
    p_.modulo->CriaTmpSerialTmp(nullptr, ConexaoSeriaisExpedicao());
    LimpaItensExpedicao();
    ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
    p_.executa(QStringLiteral("update %1 set expedicaopapel='', expedicaovias=1").arg(TabelaConfigMaquina));
    exp = TExpedicaoEmCurso();
    exp.Sessao = SessaoCaixaDoPrograma();
    exp.EmpresaEmVigor = QStringLiteral("LOJA");
    exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  }
  void TearDown() override {
    kv::teste::defineFalhaLancamento({});
    Recibos::TearDown();
  }

  // The sale as a list stands on it, read now.
  VendaCaptura venda(const QString& numero = Venda) {
    TZQuery c(&KvDb->Rede);
    AbreConsultaExpedicao(&KvDb->Rede, c, VendaPorNumero(QStringLiteral("LOJA"), numero));
    return LeVendaCaptura(c);
  }
  // Captures the sale into exp.
  void captura(const QString& numero = Venda) {
    ASSERT_EQ(CapturaExpedicao(exp, venda(numero), false, QStringLiteral("ana")), DesfechoCaptura::Capturou);
  }
  // Captures the sale and types Serial of this company for the line of Codigo.
  ItemExpedicao capturaEDigitaSerial(const QString& Codigo, const QString& Serial) {
    exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
    captura();
    const ItemExpedicao i = LeItemExpedicao(linha(Codigo));
    AbreSeriaisExpedicao(exp, i);
    EXPECT_TRUE(DigitaSerialExpedicao(exp, i, Serial, QStringLiteral("LOJA")));
    return i;
  }
  // Leaves the dispatch on the screen and captures the document in custody anew.
  void recapturaDaCustodia() {
    LimpaItensExpedicao();
    exp = TExpedicaoEmCurso();
    exp.Sessao = SessaoCaixaDoPrograma();
    exp.EmpresaEmVigor = QStringLiteral("LOJA");
    TZQuery l(&KvDb->Rede);
    AbreConsultaExpedicao(&KvDb->Rede, l, ListaCustodia());
    ASSERT_EQ(CapturaExpedicao(exp, LeVendaCaptura(l), false, QStringLiteral("ana")), DesfechoCaptura::Capturou);
  }
  // The work line of a product (the nth line of that code, from 0).
  qint64 linha(const QString& codigo, int n = 0) {
    for (const ItemExpedicao& i : LeItensExpedicao())
      if (i.Codigo == codigo && n-- == 0) return i.Recno;
    return 0;
  }
  QString valor(const QString& sql) { return p_.valor(sql); }

  TExpedicaoEmCurso exp;
  kvtest::GuardaGlobal balcaoMaquina_{TabelaBalcaoMaquina};
  std::unique_ptr<recibos::LinhasEmpresaDoPrograma> linhas_;
};

}  // namespace kvtest::expedicao
