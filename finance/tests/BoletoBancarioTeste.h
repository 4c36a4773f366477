/*
 * Gives each slip test a database with known rows and a session pointing at them. SetUp fills the
 * registers, a test adds its receivables through recebivel and runs the code under test with the
 * session from sessao, then reads the outcome back with valor and linhas. Where a result needs an
 * independent check, referencia runs a Python script whose output the test can compare.
 */
#pragma once
// The fixture of the slip tests: the whole schema on a test database of its own, the
// server's clock at 02/03/2026 10:00, the user "ANA" of company LOJA, the Sicredi
// account SICREDI1 (counter 41, CNPJ 11.222.333/0001-81, code 12345) and a Bradesco
// account BRADESCO1, the slip forms, two customers, the workstation's slip and mark
// tables, and the program folder in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "db/GenericoDb.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {

class BoletoBancarioTeste : public ::testing::Test {
protected:
  void SetUp() override {
    // A failed ASSERT here leaves SetUp and gtest skips the test body, so no test runs on a
    // half-built database; TearDown still runs.
    ASSERT_TRUE(p.iniciaDoModelo());
    FixaRelogio(QStringLiteral("02/03/2026 10:00:00"));
    // Whatever rows the model brought go first, so these registers hold just the ones inserted
    // below.
    for (const char* t : {"recpag", "cliente", "formapag", "conta", "banco", "empresa"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into empresa (descricao,ativo,endereco,bairro,cep,siglaestado,telefone) values "
              "('LOJA','S','Rua A, 1','Centro','90010-000','RS','5133334444')");
    p.executa("insert into banco (codigo,descricao) values ('748','SICREDI'),('237','BRADESCO'),('033','SANTANDER')");
    // The two accounts differ on purpose-relevant fields: SICREDI1 has interest and fine of 2 and
    // a modality, BRADESCO1 has zero rates and an empty modality.
    p.executa("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
              "layoutcnab,carteira,modalidadecobrancacedente,empresa,nomecedente,jurosmora,multa,ativa) values "
              "('SICREDI1','SICREDI','0710-03','12345-6','12345','11222333000181','41','CNAB400','1','1','LOJA',"
              "'Cooperativa Ações Ltda',2,2,'S'),"
              "('BRADESCO1','BRADESCO','1234-5','0012345-6','1234567','11222333000181','0','CNAB400','09','','LOJA',"
              "'Loja Ltda',0,0,'S')");
    p.executa("insert into formapag (descricao,usarboleto,ativo) values ('BOLETO','S','S'),('CARTAO BOLETO','S','S'),"
              "('DINHEIRO','N','S')");
    // JOAO has a punctuated CPF and an empty CGC, ACME a digits-only CGC and an empty CPF, so both
    // kinds of customer and both spellings are met.
    p.executa("insert into cliente (fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep,extra2) values "
              "('JOAO','JOAO DA SILVA','529.982.247-25','','Rua das Flores','10','Centro','Porto Alegre','RS',"
              "'90010-000','s'),"
              "('ACME','ACME COMERCIO LTDA','','11444777000161','Av. Borges','1500','Centro','Porto Alegre','RS',"
              "'90020-000','')");
    // The destinations a return's fee and interest entries are given.
    p.executa("delete from ccustop");
    p.executa("delete from ccustos");
    p.executa("insert into ccustop (descricao,tipox) values ('DESPESAS','D'),('RECEITAS','R'),('X','A')");
    p.executa("insert into ccustos (descricao,tipox) values ('TARIFAS','D'),('JUROS','R'),('X','A')");
    p.modulo->CriaTmpBoleto();
    p.modulo->CriaTmpMarca();
    ASSERT_TRUE(pasta.isValid());
  }
  // The failure hook is set outside the fixture object: left in place by a test that stopped
  // early, it would act on the next test, with captured references to locals already gone.
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // A receivable of the account; answers its recno.
  int recebivel(const QString& Conta, const QString& Numero, int Tipo = 2, double Valor = 150,
                const QString& Cliente = QStringLiteral("JOAO"), const QString& Forma = QStringLiteral("BOLETO"),
                const QString& Documento = QString()) {
    // Counts on across the tests of one process, even when Documento is given. The default
    // documents run VN-000001, VN-000002 and so on, depending on earlier calls, so a test that
    // needs a known one passes it.
    static int n = 0;
    ++n;
    // Texts enter the SQL as given, so an apostrophe must come already doubled. A null Numero
    // writes SQL null, while an empty but non-null one writes ''; that is why %7 has no quotes of
    // its own.
    p.executa(QStringLiteral("insert into recpag (empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
                             "valorreal,formapagamento,tipo,tipolancamento,clienteconta,numerodocumento,nf) values "
                             "('LOJA','%1','%2','2026-03-02','2026-03-20',%3,0,'%4','%5','NORMAL','%6',%7,'123')")
                  .arg(Cliente, Documento.isEmpty() ? QStringLiteral("VN-%1").arg(n, 6, 10, QLatin1Char('0')) : Documento)
                  .arg(Valor)
                  .arg(Forma)
                  .arg(Tipo)
                  .arg(Conta, Numero.isNull() ? QStringLiteral("null") : u'\'' + Numero + u'\''));
    return p.valor("select max(recno) from recpag").toInt();
  }
  SessaoFinanceiro sessao() const {
    SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
    s.PastaPrograma = pasta.path();
    return s;
  }
  QString valor(const QString& Sql) const { return p.valor(Sql); }
  QStringList linhas(const QString& Sql) const { return p.linhas(Sql); }
  QString tabela(const char* Prefixo) const { return sessao().TabelaMaquina(QLatin1String(Prefixo)); }

  // python3 boleto_ref.py with the arguments: its output (the run must succeed).
  static QByteArray referencia(const QStringList& Argumentos) {
    QProcess py;
    py.start(QStringLiteral("python3"), QStringList{QStringLiteral(KV_BOLETO_TESTES "/boleto_ref.py")} + Argumentos);
    // Ends the script's standard input, so a read there meets end of file instead of waiting.
    py.closeWriteChannel();
    py.waitForFinished(60000);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return py.readAllStandardOutput();
  }

  // Members are built in this order before SetUp runs, so the user and company are already set
  // there, and are destroyed in reverse, the database environment last.
  Partida p;
  GuardaLogin login_{QStringLiteral("ANA")};
  GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  QTemporaryDir pasta;
};

}  // namespace kvtest
