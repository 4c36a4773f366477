#pragma once
// The fixture of the settlement tests: a customer with one overdue instalment of
// 100,00 (ten days late on the fixed clock) and two more, the forms of payment
// (cash, a card paid in three instalments, a card with a fee and no split, a
// card split by the operator), the receiving account, the settings the
// settlement reads, scripted answers, and print targets of the test's own
// whose jobs are read back as readable text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "customers/VidaBaixaRegras.h"
#include "customers/VidaDistribuirRegras.h"
#include "customers/VidaRecibosRegras.h"
#include "customers/VidaTaxasRegras.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTelaImpressao.h"
#include "tests/support/KvGoldenTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest::vida {

inline QString legivelVida(const QByteArray& b) {
  QString s;
  for (int i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c >= 0x20 && c < 0x7F) s += QLatin1Char(c);
    else if (c == 0x0A) s += QLatin1Char('\n');
    else if (c != 0x0D) s += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0')).toUpper();
  }
  return s;
}

inline void confereGoldenVida(const QString& nome, const QString& obtido) {
  kvtest::ConfereGolden(QStringLiteral(KV_GOLDEN_VIDA "/") + nome + QStringLiteral(".txt"), obtido);
}

class VidaBaixa : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    ASSERT_TRUE(dir_.isValid());
    kvtest::FixaRelogio(QStringLiteral("15/12/2026 10:00:00"));
    DefinePausaImpressao([](int) {});
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                                 dir_.filePath(QStringLiteral("recibo/r.prn")), kv::impressao::FormatoAlvo::Bruto}});
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(-1);
    kv::impressao::GravaTelas();
    PrintDos.PrinterName.clear();
    Variaveis->CbMarca.clear();
    for (const char* t : {"recpag", "caixa", "formapag", "conta", "cliente"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p_.executa(QStringLiteral("update %1 set VidaImpressoraComprovante='RECIBO'").arg(TabelaConfigMaquina));
    p_.executa(
        "insert into formapag (descricao,clienteconta,dias,administracao,qtdediv,p1,p2,p3,ativo,usarvenda) values "
        "('DINHEIRO','',0,0,1,0,0,0,'S','S'),"
        "('CARTAO 3X','BANCO-CARTAO',30,3,3,0,0,0,'S','S'),"
        "('CARTAO 4','BANCO-CARTAO',0,4,1,0,0,0,'S','S'),"
        "('CARTAO DIV','BANCO-CARTAO',0,4,3,30,60,90,'S','S'),"
        "('CREDIARIO','',0,0,1,0,0,0,'S','S')");
    p_.executa("insert into conta (clienteconta) values ('CAIXA-01'),('BANCO-CARTAO')");
    p_.executa("insert into cliente (fantasia,nome,diasjuros,limitecredito) values ('MARIA','MARIA DA SILVA',0,0)");
    // VN-00001-F01: 100,00 due ten days ago; F02 and F03 due in January.
    p_.executa(
        "insert into recpag (recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,valorreal,"
        "formapagamento,tipo,tipolancamento,historico,custoprincipal,custosecundario,anexado) values "
        "(11,'LOJA','MARIA','VN-00001-F01','2026-11-05','2026-12-05',100,0,'CREDIARIO','2','NORMAL','Venda VN-00001',"
        "'VENDAS','BALCAO',''),"
        "(12,'LOJA','MARIA','VN-00001-F02','2026-11-05','2027-01-05',50,0,'CREDIARIO','2','NORMAL','Venda VN-00001',"
        "'VENDAS','BALCAO',''),"
        "(13,'LOJA','MARIA','VN-00001-F03','2026-11-05','2027-01-20',70,0,'CREDIARIO','2','NORMAL','Venda VN-00001',"
        "'VENDAS','BALCAO','')");
  }
  void TearDown() override {
    kv::teste::defineFalhaLancamento({});
    kv::impressao::DefineAlvos({});
    kv::impressao::DefineFabricaTela({});
    Variaveis->CbMarca.clear();
  }

  // The settlement of the given instalments of MARIA at fine 2 % and 0,10 % a day.
  BaixaVida baixa(const QStringList& recnos = {QStringLiteral("11")}, TaxasAtraso taxas = {2, 0.1}) {
    BaixaVida b = MontaBaixaVida(SessaoDoPrograma(), QStringLiteral("MARIA"), recnos, taxas, QStringLiteral("ANA(a0)"));
    for (const QString& r : recnos) Variaveis->CbMarca << r;
    return b;
  }
  // F01's settlement by 60,00 of its 100,00: the first run asks for the rest's
  // terms, the second, with the rest on CREDIARIO due 15/01/2027, posts it.
  ResultadoBaixa baixaParcial() {
    BaixaVida b = baixa();
    AbreBaixaUnica(b, agora());
    b.ValorPago = QStringLiteral("60,00");
    const ResultadoBaixa diferenca = ExecutaBaixa(b, respostas({}), p_.rede());
    EXPECT_EQ(diferenca.Desfecho, DesfechoBaixa::Diferenca);
    b.FormaDiferenca = QStringLiteral("CREDIARIO");
    b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    return ExecutaBaixa(b, respostas({}), p_.rede());
  }
  static QDate hoje() { return QDate(2026, 12, 15); }
  MomentoServidor agora() { return AgoraServidor(p_.rede()); }

  // Answers in order; after the list, "NAO". Every question asked is kept.
  PerguntaBaixa respostas(QStringList r) {
    return [this, r](const AvisoBaixa& a) mutable {
      perguntas_ << a.Texto;
      return r.isEmpty() ? QStringLiteral("NAO") : r.takeFirst();
    };
  }

  // Rows and values with the amounts as plain numbers ("100.0000" as "100").
  static QString enxuto(QString t) {
    static const QRegularExpression zeros(QStringLiteral("(\\d+)\\.(\\d*?)0+(?=\\||$)"));
    t.replace(zeros, QStringLiteral("\\1.\\2"));
    static const QRegularExpression ponto(QStringLiteral("(\\d+)\\.(?=\\||$)"));
    return t.replace(ponto, QStringLiteral("\\1"));
  }
  QStringList linhas(const QString& sql) const {
    QStringList l = p_.linhas(sql);
    for (QString& x : l) x = enxuto(x);
    return l;
  }
  QString valor(const QString& sql) const { return enxuto(p_.valor(sql)); }
  QStringList recpag() const {
    return linhas("select documento,tipo,tipolancamento,datadocumento,datavencimento,valorprevisto,datapagamento,"
                     "valorreal,formapagamento,clienteconta,anexado from recpag order by recno");
  }
  QStringList caixa() const { return linhas("select numerodocumento,valor,vendedor,formapagamento from caixa order by recno"); }
  QStringList recibo() const {
    QStringList l = p_.amb.linhas(QStringLiteral("select documento,datavencimento,valorprevisto,tipolancamento from ") +
                                  p_.amb.bancoTmp() + QStringLiteral(".") + TabelaReciboVida(SessaoDoPrograma()) +
                                  QStringLiteral(" order by recno"));
    for (QString& x : l) x = enxuto(x);
    return l;
  }
  QStringList trabalhos() {
    QStringList l;
    const QDir d(dir_.filePath(QStringLiteral("recibo")));
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
      QFile a(d.filePath(f));
      a.open(QIODevice::ReadOnly);
      l << legivelVida(a.readAll());
    }
    return l;
  }

  kvtest::Partida p_;
  QTemporaryDir dir_;
  QStringList perguntas_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal conta_{VendaContaCliente, QStringLiteral("CAIXA-01")};
  kvtest::GuardaGlobal cartao_{CartaoPrincipal, QString()};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  kvtest::GuardaGlobal nome_{NomeEmpresa, QStringLiteral("Loja São João")};
  kvtest::GuardaGlobal endereco_{EnderecoEmpresa1, QStringLiteral("Rua das Acácias, 120")};
  kvtest::GuardaGlobal cidade_{CidadeEmpresa, QString()};
  kvtest::GuardaGlobal moeda_{SimboloMoeda, QStringLiteral("R$")};
  kvtest::GuardaGlobal papel_{CaixaPapel, QString()};
};

}  // namespace kvtest::vida
