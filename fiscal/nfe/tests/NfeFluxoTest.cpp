// The NF-e screen's flows without a window, on the test server and against the
// test authority: opening on a sale, a purchase and a service order with the
// register checks; the note list and its filter; the settings and the INI file;
// the referenced documents; the status and consultation services; the XML
// readers, places and carrier.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvArquivos.h"
#include "fiscal/nfe/NfeAbertura.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"
#include "platform/KvIniMemoria.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

using namespace nfetela;
using kvtest::nfe::NFe;

std::string fluxoTexto(const QString& t) { return t.toStdString(); }

class FluxoNFeTest : public NFe {
protected:
  // Opens a fresh flow on a movement, every message of the opening answered "OK".
  std::unique_ptr<FluxoNFe> abre(const QString& numero, const QString& cliente, FluxoNFe::Carga* c = nullptr) {
    auto f = std::make_unique<FluxoNFe>();
    const FluxoNFe::Carga r = f->MostrarNotaFiscal(QStringLiteral("LOJA"), numero, cliente, QString());
    if (c) *c = r;
    return f;
  }
  QStringList mensagens() const {
    QStringList t;
    for (const auto& m : p.roteiro.mensagens()) t << m.texto;
    return t;
  }
  // A note of that number the test authority authorised, left in the flow's
  // component.
  NotaFiscal* notaAutorizada(FluxoNFe& f, int nNF) {
    TKvNFe& nfe = f.KvNFe1();
    nfe.NotasFiscais().Clear();
    NotaFiscal* n = nfe.NotasFiscais().Add();
    nfeteste::preencherNota(n->NFe, 55);
    n->NFe.ide.tpAmb = taHomologacao;
    n->NFe.ide.nNF = nNF;
    n->NFe.ide.dhEmi = AgoraDFe();
    n->NFe.ide.dhSaiEnt = n->NFe.ide.dhEmi;
    EXPECT_TRUE(nfe.Enviar(1, false, false)) << fluxoTexto(nfe.WebServices().Recepcao->Mensagem);
    return n;
  }
};

// A line in a related unit weighs the stocked units it holds: 2 boxes of 12 of
// a product of 0,5 kg (0,4 net) weigh 12 kg (9,6 net), and count 2 volumes.
TEST_F(FluxoNFeTest, PesoDaLinhaEmUnidadeRelacionada) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000111"), QStringLiteral("ANA"));
  p.executa("update vendadet set unidade='CX',qtde=2,qtderelacionada=12 where numero='VN-00000111' and codigo='0001'");
  FluxoNFe::Carga carga;
  auto f = abre(QStringLiteral("VN-00000111"), QStringLiteral("ANA"), &carga);
  ASSERT_TRUE(carga.Pronta) << fluxoTexto(mensagens().join(u'\n'));
  EXPECT_EQ(f->Trans.TransQtde, QStringLiteral("3"));
  EXPECT_EQ(f->Trans.TransPesoBruto, QStringLiteral("13,2"));  // and the 1,2 of the item without stock row
  EXPECT_EQ(f->Trans.TransPesoLiquido, QStringLiteral("9,6"));
}

TEST_F(FluxoNFeTest, AbreVendaCompraEOrdemDeServico) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000101"), QStringLiteral("ANA"));
  movimento(QStringLiteral("venda"), QStringLiteral("CP-00000102"), QStringLiteral("DISTRIBUIDORA"));
  movimento(QStringLiteral("os"), QStringLiteral("OS-00000103"), QStringLiteral("ANA"));
  struct Caso {
    QString numero, cliente, arquivo, razao, idDest;
    bool importacao;
  } casos[] = {
      {QStringLiteral("VN-00000101"), QStringLiteral("ANA"), QStringLiteral("venda"), QStringLiteral("Ana Souza"),
       QStringLiteral("1"), false},
      {QStringLiteral("CP-00000102"), QStringLiteral("DISTRIBUIDORA"), QStringLiteral("venda"),
       QStringLiteral("Distribuidora Alfa Ltda"), QString(), true},
      {QStringLiteral("OS-00000103"), QStringLiteral("ANA"), QStringLiteral("os"), QStringLiteral("Ana Souza"),
       QStringLiteral("1"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(fluxoTexto(c.numero));
    p.roteiro.limpa();
    FluxoNFe::Carga carga;
    auto f = abre(c.numero, c.cliente, &carga);
    EXPECT_TRUE(carga.Pronta) << fluxoTexto(mensagens().join(u'\n'));
    EXPECT_FALSE(carga.Fechar);
    EXPECT_TRUE(mensagens().isEmpty()) << fluxoTexto(mensagens().join(u'\n'));
    const DocumentoNFe& d = f->Doc;
    EXPECT_EQ(d.EdtArquivo, c.arquivo);
    EXPECT_EQ(d.EdtNumeroDocumento, c.numero);
    EXPECT_EQ(d.EdtEmpresa, QStringLiteral("LOJA"));
    EXPECT_EQ(d.EdtClienteRazaoSocial, c.razao);
    EXPECT_EQ(d.EdtDestIdDest, c.idDest);
    EXPECT_EQ(d.ImportacaoVisivel, c.importacao);
    EXPECT_EQ(d.ItensImportacao.size(), c.importacao ? 2 : 0);
    if (c.importacao) {
      EXPECT_EQ(d.EdtDeclaUF, QStringLiteral("BA"));
      EXPECT_EQ(d.ItensImportacao.first().mid(0, 2),
                (QStringList{QStringLiteral("F-1"), QStringLiteral("Refrigerante cola 2L")}));
    }
    // Issuer from the company; its state registration as digits.
    EXPECT_EQ(d.edtEmitRazao, QStringLiteral("Mercearia Boa Vista Ltda"));
    EXPECT_EQ(d.edtEmitIE, QStringLiteral("110042490114"));
    EXPECT_EQ(d.edtEmitCodCidade, QStringLiteral("3550308"));
    // The movement's observation, the totals and the IPI of the items (the removed one left out).
    EXPECT_EQ(d.MemoObservacao, QStringList{QStringLiteral("Entregar pela manhã")});
    EXPECT_EQ(d.EdtTotalNota, QStringLiteral("25,50"));
    EXPECT_EQ(d.EdtValorIPI, QStringLiteral("1,25"));
    // 1.5 + 1.2 units: a transport quantity of 2; gross weight 1.5 x 0.5 + 1.2 (no stock row).
    EXPECT_EQ(f->Trans.TransQtde, QStringLiteral("2"));
    EXPECT_EQ(f->Trans.TransPesoBruto, QStringLiteral("1,95"));
    EXPECT_EQ(f->Trans.TransPesoLiquido, QStringLiteral("0,6"));
    // The series of the company went into the movement; the access key's code is in range.
    EXPECT_EQ(p.valor(QStringLiteral("select serie from %1 where numero='%2'").arg(c.arquivo, c.numero)),
              QStringLiteral("1"));
    const qint64 cnf = d.Edt_Cnf.toLongLong();
    EXPECT_TRUE(cnf >= 0 && cnf <= 99999998) << cnf;
    EXPECT_FALSE(d.EdtDataEmissao.isEmpty());
    EXPECT_EQ(d.EdtHoraSaida, d.EdtDataEmissao.section(u' ', 1, 1));
  }
}

// The NF-e's opening on a sale without a fiscal number takes the number of the
// sale's own NF-e register row only: the row of its NFC-e (another model, of
// another series) gives it none, so the NF-e draws its own number instead of
// going out with the consumer note's.
TEST_F(FluxoNFeTest, AberturaNumeraAVendaSoPelaNFeDoRegistro) {
  struct Caso {
    const char* tipo;
    QString nf, notaFiscal;
  } casos[] = {{"NFC", QString(), QString()},
               {"NFE", QStringLiteral("000555"), QStringLiteral("00000555")}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    p.executa("delete from venda where numero='VN-00000107'");
    p.executa("delete from vendadet where numero='VN-00000107'");
    p.executa("delete from danfe where numero='VN-00000107'");
    movimento(QStringLiteral("venda"), QStringLiteral("VN-00000107"), QStringLiteral("ANA"));
    p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values "
                             "('LOJA','VN-00000107','00000555','%1','Cancelada')")
                  .arg(QLatin1String(c.tipo)));
    const AberturaNFe a =
        PreparaAberturaNFe(SessaoCaixaDosGlobais(SessaoDoPrograma()), QStringLiteral("LOJA"), QStringLiteral("VN-00000107"));
    EXPECT_TRUE(a.Achou);
    EXPECT_EQ(a.NotaFiscal, c.notaFiscal);
    EXPECT_EQ(p.valor("select coalesce(nf,'') from venda where numero='VN-00000107'"), c.nf);
  }
}

// The NF-e screen opened on a sale whose note is issued (to print it again or
// look at it) leaves the ICMS its note states on the sale's items and header;
// while its note still waits for the authority the values are worked out again.
TEST_F(FluxoNFeTest, AberturaDeNotaEmitidaNaoRecalculaOIcmsDoMovimento) {
  struct Caso {
    const char* autorizacao;
    bool fica;
  } casos[] = {{"Pendente Autorização", false}, {"Autorizado", true}, {"FSDA", true}};
  int n = 131;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.autorizacao);
    const QString numero = QStringLiteral("VN-%1").arg(n++, 8, 10, QChar(u'0'));
    movimento(QStringLiteral("venda"), numero, QStringLiteral("ANA"));
    p.executa(QStringLiteral("update venda set nf='000561',modelo='55',serie='1',ValorBCIcms=55.5,ValorIcms=9.99 "
                             "where numero='%1'")
                  .arg(numero));
    p.executa(QStringLiteral("update vendadet set ValorBCIcms=27.75,ValorIcms=4.99 where numero='%1' and tipo<>'R'")
                  .arg(numero));
    p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao,danfe) values "
                         "('LOJA','%1','00000561','NFE','%2','35250111222333000181550010000005611000005610')")
                  .arg(numero, QString::fromUtf8(c.autorizacao)));
    const QString icms = QStringLiteral("select concat(round(ValorBCIcms,2),'|',round(ValorIcms,2)) from %1 where "
                                        "numero='%2'%3 order by recno");
    const QStringList cabecalho{QStringLiteral("55.50|9.99")},
        itens{QStringLiteral("27.75|4.99"), QStringLiteral("27.75|4.99")};
    PreparaAberturaNFe(SessaoCaixaDosGlobais(SessaoDoPrograma()), QStringLiteral("LOJA"), numero);
    auto f = abre(numero, QStringLiteral("ANA"));
    EXPECT_EQ(p.linhas(icms.arg(QStringLiteral("venda"), numero, QString())) == cabecalho, c.fica);
    EXPECT_EQ(p.linhas(icms.arg(QStringLiteral("vendadet"), numero, QStringLiteral(" and tipo<>'R'"))) == itens,
              c.fica);
    p.roteiro.limpa();
  }
}

// Two workstations on a sale without a fiscal number whose NF-e register row
// holds one: "12" gives the sale its NFC-e's number after "a0" read it to open
// the NF-e screen and before "a0" writes the register's; the number "12" stored
// stays and is the one the opening shows.
TEST_F(FluxoNFeTest, NumeroDadoNoutraEstacaoDuranteAAberturaFica) {
  p.executa("delete from danfe where numero='VN-00000108'");
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000108"), QStringLiteral("ANA"));
  p.executa("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values "
            "('LOJA','VN-00000108','00000555','NFE','Cancelada')");
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("set nf=")); },
                               [&] { estacoes.B.executa("update venda set nf='000777',modelo='65' where "
                                                        "numero='VN-00000108'"); });
  const AberturaNFe a =
      PreparaAberturaNFe(SessaoCaixaDosGlobais(SessaoDoPrograma()), QStringLiteral("LOJA"), QStringLiteral("VN-00000108"));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.valor("select nf from venda where numero='VN-00000108'"), QStringLiteral("000777"));
  EXPECT_EQ(a.NotaFiscal, NumeroFiscal(QStringLiteral("000777")));
}

// Two workstations on a movement without a series: "12" gives it series 2 after
// "a0" read the movement to open the NF-e screen on it and before "a0" writes the
// company's; the series "12" stored stays.
TEST_F(FluxoNFeTest, SerieDadaNoutraEstacaoDuranteAAberturaFica) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000105"), QStringLiteral("ANA"));
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains(QLatin1String("set serie=")); },
                               [&] { estacoes.B.executa("update venda set serie='2' where numero='VN-00000105'"); });
  FluxoNFe::Carga carga;
  auto f = abre(QStringLiteral("VN-00000105"), QStringLiteral("ANA"), &carga);
  EXPECT_TRUE(outra.disparou());
  EXPECT_TRUE(carga.Pronta) << fluxoTexto(mensagens().join(u'\n'));
  EXPECT_EQ(p.valor("select serie from venda where numero='VN-00000105'"), QStringLiteral("2"));
}

// The delivery place defined at the other workstation while this one defines
// it too: the movement keeps one delivery place, the one defined last, which
// the note takes, instead of two rows of which the note reads either.
TEST_F(FluxoNFeTest, LocalDeEntregaDefinidoNasDuasEstacoesFicaUm) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000106"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000106"), QStringLiteral("ANA"));
  const QString recno = p.valor("select recno from venda where numero='VN-00000106'");
  kvtest::DuasEstacoes e(p.amb);
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {QStringLiteral("select recno from venda where recno=%1 for update").arg(recno),
       QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
                      "values (10,'cliente',%1,'venda',2)")
           .arg(recno)},
      QStringLiteral("from venda where recno"), [&] { f->DefineLocal(2, QStringLiteral("11")); }));
  EXPECT_EQ(p.linhas(QStringLiteral("select id_clifor from enderecodanfe where id_movimento=%1 and tabelamov='venda' "
                                    "and retiradaentrada=2")
                         .arg(recno)),
            QStringList{QStringLiteral("11")});
  EXPECT_EQ(f->Locais[1].Id, QStringLiteral("11"));
}

// A row of the note's movement added for a movement workstation "12" deleted
// since "a0" read the note (before a0's posting, or within it after its first
// read and before it reads the movement under lock): a pickup or delivery place, a referenced key, a
// producer's note, the coupons of a period. Nothing is stored and the user is
// told, where the row was stored under no movement and a0 told nothing.
TEST_F(FluxoNFeTest, LinhaDeMovimentoExcluidoEmOutraEstacaoNaoEGravada) {
  kvtest::DuasEstacoes e(p.amb);
  const QString excluido =
      QStringLiteral(", o movimento [VN-00000107] não existe mais (foi excluído em outra estação): ");
  struct Caso {
    const char* nome;
    const char* tabela;
    const char* consequencia;
    std::function<QString(FluxoNFe&)> inclui;  // the refusal returned (empty when shown by the road)
  };
  const Caso casos[] = {
      {"local de entrega", "enderecodanfe", "o local não foi gravado",
       [](FluxoNFe& f) {
         f.DefineLocal(2, QStringLiteral("11"));
         return QString();
       }},
      {"chave referenciada", "nfeconhecimento", "nada foi gravado",
       [](FluxoNFe& f) {
         FluxoNFe::Referencia r;
         r.Chave = QStringLiteral("35240311222333000181550010000001231000001234");
         return f.IncluiReferencia(r);
       }},
      {"nota do produtor", "nfeconhecimento", "nada foi gravado",
       [](FluxoNFe& f) {
         FluxoNFe::Referencia r;
         r.Tipo = QStringLiteral("Produtor");
         r.NumeroNF = QStringLiteral("12");
         return f.IncluiReferenciaLivre(r);
       }},
      {"cupons do período", "nfeconhecimento", "nenhum cupom foi incluído",
       [](FluxoNFe& f) {
         QString recusa;
         EXPECT_EQ(f.IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("01/01/2000"),
                                         QStringLiteral("31/12/2099"), &recusa),
                   0);
         return recusa;
       }},
  };
  for (const Caso& c : casos) {
    for (const bool dentroDoLancamento : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (dentroDoLancamento ? ", dentro do lançamento" : ", antes"));
      p.executa("delete from enderecodanfe");
      p.executa("delete from nfeconhecimento");
      p.executa("delete from venda where numero in ('VN-00000107','VN-9107')");
      p.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9107','1','000111',"
                "'2024-03-05')");
      movimento(QStringLiteral("venda"), QStringLiteral("VN-00000107"), QStringLiteral("ANA"));
      auto f = abre(QStringLiteral("VN-00000107"), QStringLiteral("ANA"));
      const QString exclusao = QStringLiteral("delete from venda where numero='VN-00000107'");
      if (!dentroDoLancamento) e.B.executa(exclusao);
      kvtest::AntesDoComando outra(
          [&](const QString& Sql) {
            return dentroDoLancamento && Sql.startsWith(QLatin1String("select recno from venda where"));
          },
          [&] {
            // a0's posting has read already (its snapshot is taken) when 12
            // deletes: only a locking read of the movement sees the delete.
            TZQuery leitura(f->Rede());
            EXPECT_TRUE(AbreConsulta(&leitura, f->Rede(), QStringLiteral("select count(*) from enderecodanfe")));
            e.B.executa(exclusao);
          });
      p.roteiro.limpa();
      const QString recusa = c.inclui(*f);
      EXPECT_EQ(outra.disparou(), dentroDoLancamento);
      EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + QLatin1String(c.tabela)), QStringLiteral("0"));
      const QString esperada = excluido + QString::fromUtf8(c.consequencia) + QStringLiteral(" !!!");
      if (QByteArray(c.tabela) == "enderecodanfe") {
        EXPECT_TRUE(mensagens().join(u'\n').contains(esperada)) << fluxoTexto(mensagens().join(u'\n'));
        EXPECT_TRUE(f->Locais[1].Id.isEmpty());
      } else {
        EXPECT_EQ(recusa, esperada);
      }
    }
  }
}

// The company's logo reaches the DANFEs' file byte for byte through both loads
// (the NFC-e's settings, the NF-e's issuer); a logo taken out of the register
// takes the file with it, so the DANFE prints none.
TEST_F(FluxoNFeTest, LogomarcaDaEmpresaGravadaComoEstaNoCadastro) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000104"), QStringLiteral("ANA"));
  QByteArray bmp("BM");
  for (int i = 0; bmp.size() < 822; ++i) bmp.append(char(i % 256));
  const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffdb0043") + bmp.mid(2, 300);
  const std::pair<const char*, std::function<void()>> leituras[] = {
      {"NFC-e", [] { LeConfigFiscalNFCe(QStringLiteral("LOJA")); }},
      {"NF-e", [this] { abre(QStringLiteral("VN-00000104"), QStringLiteral("ANA")); }}};
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\LogoNFdLOJA.bmp"));
  for (const auto& [nome, le] : leituras)
    for (const QByteArray& logo : {bmp, jpeg, QByteArray()}) {
      SCOPED_TRACE(std::string(nome) + " " + std::to_string(logo.size()));
      QFile::remove(arquivo);
      {
        QFile antigo(arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("logo de antes");
      }
      TZQuery q(&KvDb->Rede);
      q.SQL.SetText(QStringLiteral("update empresa set logomarca=:l where descricao='LOJA'"));
      if (logo.isEmpty()) q.ParamByName(QStringLiteral("l"))->Clear();
      else q.ParamByName(QStringLiteral("l"))->SetAsBlob(logo);
      q.ExecSQL();
      p.roteiro.limpa();
      le();
      if (logo.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        continue;
      }
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), logo);
    }
}

// The items' freight the load reads with its cents: 2,50 on one item is the
// note's freight of 2,50, kept from the items.
TEST_F(FluxoNFeTest, FreteDosItensComCentavos) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000104"), QStringLiteral("ANA"));
  p.executa("update vendadet set valorfrete=if(recno=(select min(recno) from (select recno from vendadet where "
            "numero='VN-00000104') x),2.5,0) where numero='VN-00000104'");
  auto f = abre(QStringLiteral("VN-00000104"), QStringLiteral("ANA"));
  EXPECT_EQ(f->Doc.EdtFreteValor, QStringLiteral("2,50"));
  EXPECT_TRUE(f->Doc.FreteDosItens);
}

TEST_F(FluxoNFeTest, ChecagensDoCadastroBloqueiamAvisamEOferecemOCadastro) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000201"), QStringLiteral("SEM ENDERECO"));
  p.executa("update empresa set telefone='' where descricao='LOJA'");
  // The lines shown, the recipient's register offered and refused.
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("NAO"));
  FluxoNFe::Carga c;
  auto f = abre(QStringLiteral("VN-00000201"), QStringLiteral("SEM ENDERECO"), &c);
  EXPECT_FALSE(c.Pronta);
  EXPECT_FALSE(c.Fechar);
  const QString linhas = f->MemoNfe.join(u'\n');
  for (const char* l : {"CPF ou CNPJ", "CEP ou está fora de padrão", "o ENDEREÇO", "o NÚMERO", "o BAIRRO", "o CIDADE",
                        "a UF", "CÓDIGO DA CIDADE", "EMITENTE está faltando o TELEFONE"})
    EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l;
  ASSERT_EQ(p.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p.roteiro.mensagens()[0].texto.startsWith(
      QStringLiteral("ana, foi constatado a falta de dados que influênciará na geração da nota, favor verifique abaixo:")));
  EXPECT_EQ(p.roteiro.mensagens()[1].texto,
            QStringLiteral("ana, foi encontrado problemas no cadastro do destinatário, deseja abrir o cadastro para "
                           "realizar as devidas alterações ?"));

  // "SIM": the account centre on the recipient, and the screen closes.
  QStringList aberto;
  DefineContaClienteNFe([&](const QString& fantasia, const QString& empresa) { aberto << fantasia << empresa; });
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.responde(QStringLiteral("OK"));
  abre(QStringLiteral("VN-00000201"), QStringLiteral("SEM ENDERECO"), &c);
  DefineContaClienteNFe({});
  EXPECT_TRUE(c.Fechar);
  EXPECT_EQ(aberto, (QStringList{QStringLiteral("SEM ENDERECO"), QStringLiteral("LOJA")}));
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ana, é necessário fechar a tela da nota e logo após volte a abrir!"));

  // Only the issuer's phone missing: a warning, and the note can be issued.
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000202"), QStringLiteral("ANA"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  f = abre(QStringLiteral("VN-00000202"), QStringLiteral("ANA"), &c);
  EXPECT_TRUE(c.Pronta);
  EXPECT_EQ(f->MemoNfe, QStringList{QStringLiteral(" O cadastro do EMITENTE está faltando o TELEFONE verifique!")});
}

TEST_F(FluxoNFeTest, ModelosSerieCodigoENumeroDaNota) {
  // A model 65 movement: refused, its checks those of an NFC-e (the recipient
  // without an address is no finding, the issuer's corporate name is).
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000301"), QStringLiteral("SEM ENDERECO"), QStringLiteral("65"));
  p.executa("update empresa set razaosocial='' where descricao='LOJA'");
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("OK"));
  FluxoNFe::Carga c;
  auto f = abre(QStringLiteral("VN-00000301"), QStringLiteral("SEM ENDERECO"), &c);
  EXPECT_FALSE(c.Pronta);
  EXPECT_EQ(p.roteiro.mensagens()[0].texto, QStringLiteral("ana, para esta opção somente será possível gerar notas de "
                                                           "modelo 55, volte ao movimento e verifique!"));
  EXPECT_EQ(f->MemoNfe, QStringList{QStringLiteral(" O cadastro do EMITENTE está faltando RAZÃO SOCIAL verifique!")});
  p.executa("update empresa set razaosocial='Mercearia Boa Vista Ltda' where descricao='LOJA'");

  // A note stored for the movement under model 65: refused, the send disabled.
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000302"), QStringLiteral("ANA"));
  p.executa("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,xmlx) values ('LOJA','VN-00000302','00000009',"
            "'NFC','<NFe><ide><mod>65</mod></ide></NFe>')");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  f = abre(QStringLiteral("VN-00000302"), QStringLiteral("ANA"), &c);
  EXPECT_FALSE(c.Pronta);
  EXPECT_FALSE(f->CriarEnviarHabilitado);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("associado ao xml de modelo 65")));

  // A company without a series: told, prepared, not ready.
  p.executa("update empresa set serienotafiscal='' where descricao='LOJA'");
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000303"), QStringLiteral("ANA"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  f = abre(QStringLiteral("VN-00000303"), QStringLiteral("ANA"), &c);
  EXPECT_FALSE(c.Pronta);
  EXPECT_EQ(f->Doc.edtEmitRazao, QStringLiteral("Mercearia Boa Vista Ltda"));
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("é necessário definir na configuração de empresa a série")));
  p.executa("update empresa set serienotafiscal='1' where descricao='LOJA'");

  // The access key's code: new on every opening until a note exists, then the note's.
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000304"), QStringLiteral("ANA"));
  QSet<QString> codigos;
  for (int i = 0; i < 3; ++i) codigos << abre(QStringLiteral("VN-00000304"), QStringLiteral("ANA"))->Doc.Edt_Cnf;
  EXPECT_GT(codigos.size(), 1);
  NotaFiscal* n = f->KvNFe1().NotasFiscais().Add();
  nfeteste::preencherNota(n->NFe, 55);
  n->NFe.ide.cNF = 4321;
  n->NFe.ide.nNF = 123;
  const QString xml = n->GerarXML();
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,xmlx,autorizacao) values "
                               "('LOJA','VN-00000304','00000123','NFE',:xml,'Autorizado')"));
  q.ParamByName(QStringLiteral("xml"))->SetAsBlob(xml.toUtf8());
  q.ExecSQL();
  for (int i = 0; i < 2; ++i) {
    f = abre(QStringLiteral("VN-00000304"), QStringLiteral("ANA"));
    EXPECT_EQ(f->Doc.Edt_Cnf, QStringLiteral("4321"));
    EXPECT_EQ(f->Doc.EdtNumeroNF, QStringLiteral("000123"));
  }
  EXPECT_EQ(p.valor("select concat_ws('|',cnf,nf) from venda where numero='VN-00000304'"), QStringLiteral("4321|000123"));
  EXPECT_EQ(f->KvNFe1().NotasFiscais().Count(), 0);
  EXPECT_EQ(f->Lista.Quantidade(), 1);
}

TEST_F(FluxoNFeTest, DestinatarioComEComercialEUnidadesDeTransporte) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000401"), QStringLiteral("PAO & CIA & FILHOS"));
  FluxoNFe::Carga c;
  auto f = abre(QStringLiteral("VN-00000401"), QStringLiteral("PAO & CIA & FILHOS"), &c);
  EXPECT_TRUE(c.Pronta);
  EXPECT_EQ(f->Doc.EdtClienteBase, QStringLiteral("PAO % CIA & FILHOS"));
  EXPECT_FALSE(f->Doc.CkConsumidorFinal);  // a taxpayer
  EXPECT_EQ(f->Doc.EdtDestIdDest, QStringLiteral("2"));
  EXPECT_EQ(f->Doc.EdtClienteCodigoCidade, QStringLiteral("3304557"));
}

// A customer, supplier or seller whose name another shop's party bears too
// (FILIAL's, entered first): the note of LOJA's movement goes to LOJA's
// party, and the seller's phone in the observation is LOJA's seller's, where
// FILIAL's name, document and phone were loaded.
TEST_F(FluxoNFeTest, DestinatarioEVendedorDaEmpresaDoMovimento) {
  p.executa("delete from cfblob where nome='nfeexibirvendedorobs'");
  p.executa("insert into cfblob (nome,status) values ('nfeexibirvendedorobs','T')");
  p.executa("delete from vendedor where nome='ANA'");
  p.executa("insert into vendedor (nome,fonecomercial,empresa) values ('ANA','1111-0000','FILIAL'),"
            "('ANA','2222-0000','LOJA')");
  for (const char* empresa : {"FILIAL", "LOJA"}) {
    p.executa(QStringLiteral("insert into cliente (fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep,pais,"
                             "contribuinte,empresa) select 'BETO',concat('Beto ',%1),cpf,cgc,endereco,numero,bairro,"
                             "cidade,uf,cep,pais,contribuinte,%1 from cliente where fantasia='ANA'")
                  .arg(EntreAspas(QLatin1String(empresa))));
    p.executa(QStringLiteral("insert into fornec (fantasia,nome,cgc,cpf,endereco,numero,bairro,cidade,uf,cep,pais,"
                             "contribuinte,InscricaoEstadual,empresa) select 'ALFA',concat('Alfa ',%1),cgc,cpf,"
                             "endereco,numero,bairro,cidade,uf,cep,pais,contribuinte,InscricaoEstadual,%1 from fornec "
                             "where fantasia='DISTRIBUIDORA'")
                  .arg(EntreAspas(QLatin1String(empresa))));
  }
  const struct {
    const char *Numero, *Parte, *Razao;
  } casos[] = {{"VN-00000451", "BETO", "Beto LOJA"}, {"CP-00000452", "ALFA", "Alfa LOJA"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    movimento(QStringLiteral("venda"), QLatin1String(c.Numero), QLatin1String(c.Parte));
    FluxoNFe::Carga carga;
    auto f = abre(QLatin1String(c.Numero), QLatin1String(c.Parte), &carga);
    ASSERT_TRUE(carga.Pronta) << fluxoTexto(mensagens().join(u'\n'));
    EXPECT_EQ(f->Doc.EdtClienteRazaoSocial, QLatin1String(c.Razao));
    EXPECT_TRUE(f->Doc.MemoObservacao.contains(QStringLiteral("Vendedor:ANA Tel:2222-0000")))
        << fluxoTexto(f->Doc.MemoObservacao.join(u'|'));
  }
}

TEST_F(FluxoNFeTest, FiltroDaListaEExclusaoLiberada) {
  p.executa("delete from danfe");
  p.executa(
      "insert into venda (empresa,numero,cliente,emissao,tiponota) values ('LOJA','VN-1','ANA','2024-03-10 "
      "10:00:00',''),('LOJA','VN-2','BETO','2024-04-02 09:00:00',''),('FILIAL','VN-3','ANA','2024-03-20 10:00:00','')");
  p.executa("insert into os (empresa,numero,cliente,emissao,tiponota) values ('LOJA','OS-4','O''BRIEN','2024-03-31 "
            "23:59:00','')");
  p.executa(
      "insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe) values "
      "('LOJA','VN-1','00000112','ANA','Autorizado','NFE'),('LOJA','VN-2','00000213','BETO','Pendente Autorização','NFE'),"
      "('FILIAL','VN-3','00000312','ANA','Autorizado','NFE'),('LOJA','OS-4','00000400','O''BRIEN','Denegada','NFE'),"
      "('LOJA','VN-9','00000512','ANA','Autorizado','NFE'),('LOJA','VN-1','00000012','ANA','Autorizado','NFC')");
  struct Caso {
    const char *status, *empresa, *numero, *cliente, *inicio, *fim;
    QStringList notas;
  } casos[] = {
      {"Autorizado", "", "", "", "", "", {"00000112", "00000312", "00000512"}},
      {"Pend", "", "", "", "", "", {"00000213"}},
      {"", "LOJA", "", "", "", "", {"00000112", "00000213", "00000400", "00000512"}},
      {"", "", "12", "", "", "", {"00000112", "00000312", "00000512"}},
      {"", "", "", "O'B", "", "", {"00000400"}},
      {"", "", "", "", "", "", {"00000112", "00000213", "00000312", "00000400", "00000512"}},
      // March's movements, of a sale or a service order; a note whose movement is gone is left out.
      {"", "", "", "", "01/03/2024 00:00", "31/03/2024 23:59", {"00000112", "00000312", "00000400"}},
      {"Autorizado", "LOJA", "", "", "01/03/2024 00:00", "31/03/2024 23:59", {"00000112"}},
      // The day's first place left blank, as the mask hands it over: the 1st.
      {"", "", "", "", "1/03/2024 :", "31/03/2024 :", {"00000112", "00000312", "00000400"}},
  };
  FluxoNFe f;
  for (const Caso& c : casos) {
    f.Filtro = nfcetela::FiltroLista();
    f.Filtro.Status = QString::fromUtf8(c.status);
    f.Filtro.Empresa = QLatin1String(c.empresa);
    f.Filtro.NotaFiscal = QLatin1String(c.numero);
    f.Filtro.Cliente = QString::fromUtf8(c.cliente);
    f.Filtro.EmissaoInicio = QLatin1String(c.inicio);
    f.Filtro.EmissaoFim = QLatin1String(c.fim);
    ASSERT_TRUE(f.Filtra());
    QStringList notas;
    for (int i = 0; i < f.Lista.Quantidade(); ++i) notas << f.Lista.Linha(i).NotaFiscal;
    notas.sort();
    EXPECT_EQ(notas, c.notas) << c.status << c.empresa << c.numero << c.inicio;
  }
  // Browsing marks the listed movements as ones with an electronic note.
  EXPECT_EQ(p.valor("select group_concat(tiponota order by numero) from venda where empresa='LOJA'"),
            QStringLiteral(","));
  f.Filtro = nfcetela::FiltroLista();
  f.Filtro.Status.clear();
  ASSERT_TRUE(f.Filtra());
  for (int i = 0; i < f.Lista.Quantidade(); ++i) f.Lista.Calcula(i);
  EXPECT_EQ(p.valor("select group_concat(tiponota order by numero) from venda where empresa='LOJA'"),
            QStringLiteral("E,E"));
  EXPECT_EQ(p.valor("select tiponota from os"), QStringLiteral("E"));
  EXPECT_EQ(f.Lista.Calcula(0).DataHoraEmissao.left(10), QStringLiteral("10/03/2024"));

  // One end of the period only: refused, the list kept.
  const int antes = f.Lista.Quantidade();
  f.Filtro.EmissaoInicio = QStringLiteral("01/03/2024 00:00");
  f.Filtro.EmissaoFim = QStringLiteral("__/__/____ __:__");
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(f.Filtra());
  EXPECT_EQ(f.Lista.Quantidade(), antes);
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ana, quando escolher o período defina o início e fim para prosseguir ou deixe os dois campos "
                           "de data em branco!"));
  // Both days left blank: refused naming the start, never every note listed.
  f.Filtro.EmissaoInicio = QStringLiteral("/03/2024 00:00");
  f.Filtro.EmissaoFim = QStringLiteral("/03/2024 23:59");
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(f.Filtra());
  EXPECT_EQ(f.Lista.Quantidade(), antes);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ana, a data de emissão inicial informada não é válida, verifique!"));

  // Deleting a row: only after the supervisor's release.
  QList<bool> liberacoes{false, true};
  QStringList pedidos;
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa*, const QString& titulo, const QString& direito,
                                      const QString&, quint8, int, double, const QString& detalhe) {
    pedidos << titulo + u'|' + direito + u'|' + detalhe;
    return liberacoes.takeFirst();
  });
  f.Filtro = nfcetela::FiltroLista();
  f.Filtro.Status = QStringLiteral("Autorizado");
  f.Filtra();
  EXPECT_FALSE(f.ExcluiLinha(0));
  EXPECT_EQ(p.valor("select count(*) from danfe"), QStringLiteral("6"));
  EXPECT_TRUE(f.ExcluiLinha(0));
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao());
  EXPECT_EQ(p.valor("select count(*) from danfe"), QStringLiteral("5"));
  EXPECT_EQ(f.Lista.Quantidade(), 2);
  EXPECT_TRUE(pedidos.value(0).startsWith(QStringLiteral("Excluir danfe|notaeletronicaexcluirdanfe|excluído danfe do "
                                                         "movimento [")));

  // "12" authorises the pending note of VN-2 while "a0"'s release is asked: the
  // row keeps its state and XML, and the user is told nothing was deleted.
  kvtest::DuasEstacoes e(p.amb);
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int,
                                      double, const QString&) {
    e.B.executa("update danfe set autorizacao='Autorizado',xmlx='<nfeProc/>' where numero='VN-2'");
    return true;
  });
  f.Filtro.Status = QStringLiteral("Pend");
  f.Filtra();
  ASSERT_EQ(f.Lista.Quantidade(), 1);
  EXPECT_FALSE(f.ExcluiLinha(0));
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao());
  EXPECT_EQ(p.valor("select concat(autorizacao,xmlx) from danfe where numero='VN-2'"),
            QStringLiteral("Autorizado<nfeProc/>"));
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ana, a NF-e do movimento [VN-2] mudou de situação em outra estação, nada foi excluído !!!"));
}

// "12" adds a key to the movement's references, holding the movement, while
// "a0" adds the same key: "a0" waits, sees it and stores none of its own.
TEST_F(FluxoNFeTest, ReferenciaIncluidaNoutraEstacaoAoMesmoTempoNaoSeRepete) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000503"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000503"), QStringLiteral("ANA"));
  const QString chave = QStringLiteral("35240311222333000181550010000001231000001234");
  kvtest::DuasEstacoes e(p.amb);
  FluxoNFe::Referencia r;
  r.Chave = chave;
  QString recusa;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {QStringLiteral("select recno from venda where empresa='LOJA' and numero='VN-00000503' for update"),
       QStringLiteral("insert into nfeconhecimento (empresa,numero,chvacesso) values ('LOJA','VN-00000503','%1')")
           .arg(chave)},
      QStringLiteral("for update"), [&] { recusa = f->IncluiReferencia(r); }));
  EXPECT_EQ(recusa, QStringLiteral(", Este registro já foi inserido, verifique na lista em tela!"));
  EXPECT_EQ(p.valor("select count(*) from nfeconhecimento where numero='VN-00000503'"), QStringLiteral("1"));
}

// A period's coupons with a date left blank ("  /  /    ", as the masked field
// leaves it) choose no coupon; the blank start was read as the zero date and
// took every coupon of the company up to the end date.
TEST_F(FluxoNFeTest, CuponsDoPeriodoComDataEmBrancoNaoIncluiNenhum) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000504"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000504"), QStringLiteral("ANA"));
  p.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9011','1','000211',"
            "'1999-12-31'),('LOJA','VN-9012','1','000212','2024-03-05')");
  const std::pair<const char*, const char*> periodos[] = {
      {"  /  /    ", "31/03/2024"}, {"01/03/2024", "  /  /    "}, {"", ""}};
  for (const auto& [inicio, fim] : periodos) {
    SCOPED_TRACE(std::string(inicio) + " a " + fim);
    EXPECT_EQ(f->IncluiCuponsPeriodo(QStringLiteral("2D"), QLatin1String(inicio), QLatin1String(fim)), 0);
    EXPECT_EQ(p.valor("select count(*) from nfeconhecimento where numero='VN-00000504'"), QStringLiteral("0"));
  }
  EXPECT_EQ(f->IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")), 1);
}

// A period's coupons with a day typed in part ("05/03/202", read as the year
// 202 and every coupon before the end taken) are refused naming the field and
// none is included; a day whose first place was left blank is that day.
TEST_F(FluxoNFeTest, CuponsDoPeriodoComDataDigitadaEmParteRecusa) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000505"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000505"), QStringLiteral("ANA"));
  p.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9021','1','000221',"
            "'2024-03-05'),('LOJA','VN-9022','1','000222','2024-03-04')");
  QString recusa;
  EXPECT_EQ(f->IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("05/03/202"), QStringLiteral("31/03/2024"),
                                   &recusa),
            0);
  EXPECT_EQ(recusa, QStringLiteral(", a data inicial do período não é válida, verifique!"));
  EXPECT_EQ(p.valor("select count(*) from nfeconhecimento where numero='VN-00000505'"), QStringLiteral("0"));
  EXPECT_EQ(f->IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral(" 5/03/2024"), QStringLiteral("31/03/2024"),
                                   &recusa),
            1);
  EXPECT_EQ(recusa, QString());
  EXPECT_EQ(p.valor("select numcoo from nfeconhecimento where numero='VN-00000505'"), QStringLiteral("000221"));
}

TEST_F(FluxoNFeTest, DocumentosReferenciados) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000501"), QStringLiteral("ANA"));
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000502"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000501"), QStringLiteral("ANA"));
  const QString chave = QStringLiteral("35240311222333000181550010000001231000001234");
  FluxoNFe::Referencia r;
  r.Chave = QStringLiteral(" ") + chave + QStringLiteral(" ");
  EXPECT_TRUE(f->IncluiReferencia(r).isEmpty());
  EXPECT_EQ(f->IncluiReferencia(r), QStringLiteral(", Este registro já foi inserido, verifique na lista em tela!"));
  // The same key as a DANFE prints it, in groups of four digits parted by blanks
  // or dots, is the same key: refused, where it was stored again as typed.
  QStringList grupos;
  for (int i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
  for (const QChar separador : {QChar(u' '), QChar(u'.')}) {
    FluxoNFe::Referencia impressa;
    impressa.Chave = grupos.join(separador);
    EXPECT_EQ(f->IncluiReferencia(impressa),
              QStringLiteral(", Este registro já foi inserido, verifique na lista em tela!"));
  }
  EXPECT_EQ(p.valor("select group_concat(chvacesso) from nfeconhecimento where numero='VN-00000501'"), chave);
  FluxoNFe::Referencia papel;
  papel.Tipo = QStringLiteral("Nota Fiscal");
  papel.Serie = QStringLiteral("001");
  papel.NumeroNF = QStringLiteral("000000345");
  papel.Modelo = QStringLiteral("01");
  papel.Cnpj = QStringLiteral("11.222.333/0001-81");
  EXPECT_TRUE(f->IncluiReferencia(papel).isEmpty());
  EXPECT_FALSE(f->IncluiReferencia(papel).isEmpty());
  // The same note with its CNPJ typed as digits is the same note; that number
  // in another series, model or issuer is another note, where any of them was
  // refused as already listed.
  FluxoNFe::Referencia outraNota = papel;
  outraNota.Cnpj = QStringLiteral("11222333000181");
  EXPECT_FALSE(f->IncluiReferencia(outraNota).isEmpty());
  for (const auto& [campo, valor] : {std::pair{&FluxoNFe::Referencia::Serie, QStringLiteral("002")},
                                     std::pair{&FluxoNFe::Referencia::Modelo, QStringLiteral("02")},
                                     std::pair{&FluxoNFe::Referencia::Cnpj, QStringLiteral("11.444.777/0001-61")}}) {
    outraNota = papel;
    outraNota.*campo = valor;
    SCOPED_TRACE(valor.toStdString());
    EXPECT_TRUE(f->IncluiReferencia(outraNota).isEmpty());
  }
  EXPECT_EQ(p.valor("select count(*) from nfeconhecimento where numero='VN-00000501' and numeronf='000000345'"),
            QStringLiteral("4"));
  // The same key for another movement is accepted.
  auto outro = abre(QStringLiteral("VN-00000502"), QStringLiteral("ANA"));
  EXPECT_TRUE(outro->IncluiReferencia(r).isEmpty());
  // A producer note, stored as typed, repeats included.
  FluxoNFe::Referencia produtor;
  produtor.Tipo = QStringLiteral("Produtor");
  produtor.Serie = QStringLiteral("002");
  produtor.Modelo = QStringLiteral("04");
  produtor.Ie = QStringLiteral("ISENTO");
  f->IncluiReferenciaLivre(produtor);
  f->IncluiReferenciaLivre(produtor);
  EXPECT_EQ(f->TipoReferenciaInicial(), 0);
  // A period's coupons: one row per sale of the company with a coupon.
  p.executa("insert into venda (empresa,numero,tipo,cupomfiscal,data) values ('LOJA','VN-9001','1','000111',"
            "'2024-03-05'),('LOJA','VN-9002','1','000112','2024-03-31'),('LOJA','VN-9003','1','000113','2024-04-01'),"
            "('LOJA','VN-9004','2','000114','2024-03-10'),('FILIAL','VN-9005','1','000115','2024-03-10')");
  EXPECT_EQ(f->IncluiCuponsPeriodo(QStringLiteral("2D"), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")), 2);
  EXPECT_EQ(f->TipoReferenciaInicial(), 2);
  QStringList titulos;
  const QList<QStringList> cupons = f->Referencias(2, &titulos);
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Tipo"), QStringLiteral("Modelo"), QStringLiteral("ECF"),
                                  QStringLiteral("COO")}));
  // Every row of the movement, whatever the kind chosen: only the columns change.
  ASSERT_EQ(cupons.size(), 9);
  EXPECT_EQ(cupons[7].mid(1), (QStringList{QStringLiteral("Cupom"), QStringLiteral("2D"), QStringLiteral("001"),
                                           QStringLiteral("000111")}));
  const QList<QStringList> notas = f->Referencias(0, &titulos);
  EXPECT_EQ(notas.first().value(2), chave);
  f->ExcluiReferencia(notas.first().value(0));
  EXPECT_EQ(f->Referencias(1, nullptr).size(), 8);
}

TEST_F(FluxoNFeTest, StatusDoServicoEmOperacaoEParado) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000601"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000601"), QStringLiteral("ANA"));
  f->LerConfiguracao();
  p.roteiro.limpa();
  f->StatusServico();
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("Serviço em Operação")))
      << fluxoTexto(p.roteiro.ultima().texto);
  EXPECT_TRUE(f->Respostas.contains(QStringLiteral("<cStat>107</cStat>")));
  EXPECT_EQ(nfcetela::XmlFormatado(f->Respostas).isEmpty(), false);
  EXPECT_TRUE(QFile::exists(CaminhoPrograma(QStringLiteral("\\temp.xml"))));
  aut->defineStatusServico(108, QStringLiteral("Servico Paralisado Momentaneamente"));
  f->StatusServico();
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("Servico Paralisado Momentaneamente")))
      << fluxoTexto(p.roteiro.ultima().texto);
  // The authority out of reach: the transport's own text.
  aut->para();
  f->StatusServico();
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ana, erro ao consultar: "))) << fluxoTexto(p.roteiro.ultima().texto);
  aut->inicia();
}

TEST_F(FluxoNFeTest, ConsultaDeNotaAutorizadaECancelada) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000701"), QStringLiteral("ANA"));
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000702"), QStringLiteral("ANA"));
  p.executa("update venda set emissao=null");
  auto f = abre(QStringLiteral("VN-00000701"), QStringLiteral("ANA"));
  f->LerConfiguracao();
  // A note authorised by the authority, stored without its key.
  TKvNFe& nfe = f->KvNFe1();
  NotaFiscal* n = notaAutorizada(*f, 701);
  ASSERT_FALSE(HasFailure());
  const QString chave = n->NumID();
  const QString prot = n->NFe.procNFe.nProt;
  const QString cnpj = n->NFe.emit.CNPJCPF;
  // The movement's earlier NFC-e, cancelled: the NF-e screen's query is not about it.
  p.executa("insert into danfe (empresa,numero,notafiscal,cliente,tiponfcnfe,xmlx,danfe,autorizacao) values "
            "('LOJA','VN-00000701','00000009','ANA','NFC','<NFe/>','29240100000000000000650010000000091000000099-nfe',"
            "'Cancelada')");
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into danfe (empresa,numero,notafiscal,cliente,tiponfcnfe,xmlx,danfe,autorizacao) "
                               "values ('LOJA','VN-00000701','00000701','ANA','NFE',:xml,'','Pendente Autorização')"));
  q.ParamByName(QStringLiteral("xml"))->SetAsBlob(n->GerarXML().toUtf8());
  q.ExecSQL();
  nfe.NotasFiscais().Clear();

  f->Lista.Abre(SqlListaReferenciaveisNFe());
  f->Lista.Atual = 0;
  ASSERT_TRUE(f->CarregarNotaSelecionada());
  p.roteiro.limpa();
  f->Consultar();
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << fluxoTexto(mensagens().join(u'\n'));
  EXPECT_EQ(p.valor("select concat_ws('|',danfe,autorizacao) from danfe where numero='VN-00000701' and "
                    "tiponfcnfe='NFE'"),
            chave + QStringLiteral("-nfe|Autorizado"));
  EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00000701' and tiponfcnfe='NFC'"),
            QStringLiteral("Cancelada"));
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\nfe\\Backup\\") + chave + QStringLiteral("-nfe.xml"))));
  // Only the consulted movement is stamped, and only once.
  EXPECT_EQ(p.valor("select concat_ws('|',emissao is not null,tiponota) from venda where numero='VN-00000701'"),
            QStringLiteral("1|E"));
  EXPECT_EQ(p.valor("select emissao is null from venda where numero='VN-00000702'"), QStringLiteral("1"));
  EXPECT_EQ(f->StatusBarra, QStringLiteral("Consulta concluída"));

  // Cancelled at the authority: the query records it.
  TKvNFe cancela;
  certificado::CarregarConfiguracaoNFe(QStringLiteral("LOJA"), cancela);
  cancela.Configuracoes()->WebServices()->SetParams(aut->tabelaServicos().split(QStringLiteral("\r\n")));
  cancela.Configuracoes()->WebServices()->SetArquivoCA(aut->arquivoCA());
  cancela.Configuracoes()->Arquivos()->SetPathSchemas(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")));
  cancela.Configuracoes()->WebServices()->Ambiente = taHomologacao;
  cancela.NotasFiscais().Clear();
  TInfEvento& e = cancela.EventoNFe.Evento.New()->InfEvento;
  e.chNFe = chave;
  e.CNPJ = cnpj;
  e.dhEvento = AgoraDFe();
  e.tpEvento = teCancelamento;
  e.detEvento.nProt = prot;
  e.detEvento.xJust = QStringLiteral("Venda cancelada a pedido do cliente");
  ASSERT_TRUE(cancela.EnviarEvento(1));
  ASSERT_EQ(cancela.EventoNFe.Evento.Items(0)->RetInfEvento.cStat, 135);
  f->Consultar();
  EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00000701' and tiponfcnfe='NFE'"),
            QStringLiteral("Cancelada"));

  // The authority out of reach: the query is not done, and says so.
  aut->para();
  p.roteiro.limpa();
  f->Consultar();
  EXPECT_EQ(f->StatusBarra, QStringLiteral("Consulta não concluída"));
  EXPECT_EQ(mensagens().size(), 1) << fluxoTexto(mensagens().join(u'\n'));
  // Without the company's certificate: said as such, nobody called.
  aut->inicia();
  aut->limpaRequisicoes();
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  f->LerConfiguracao();  // as the screen does when it opens
  p.roteiro.limpa();
  f->Consultar();
  EXPECT_EQ(f->StatusBarra, QStringLiteral("Consulta não concluída"));
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: "
                                                    "defina-o no cadastro da empresa (Tabelas, Relação de empresas "
                                                    "do grupo, botão Definir Certificado) !!!")});
}

// The authority's protocol for the note's key names another digest than the
// stored XML's (the XML kept is not the document the authority authorised): the
// query records nothing and says why, where the row was recorded authorised
// with that XML and without the protocol, the status bar alone saying the query
// was not done.
TEST_F(FluxoNFeTest, ConsultaComDigestDeOutroDocumentoNaoGravaEDiz) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000711"), QStringLiteral("ANA"));
  p.executa("update venda set emissao=null");
  auto f = abre(QStringLiteral("VN-00000711"), QStringLiteral("ANA"));
  f->LerConfiguracao();
  NotaFiscal* n = notaAutorizada(*f, 711);
  ASSERT_FALSE(HasFailure());
  const QString chave = n->NumID();
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into danfe (empresa,numero,notafiscal,cliente,tiponfcnfe,xmlx,danfe,autorizacao) "
                               "values ('LOJA','VN-00000711','00000711','ANA','NFE',:xml,:danfe,'Pendente Autorização')"));
  q.ParamByName(QStringLiteral("xml"))->SetAsBlob(n->GerarXML().toUtf8());
  q.ParamByName(QStringLiteral("danfe"))->SetAsString(chave + QStringLiteral("-nfe"));
  q.ExecSQL();
  f->KvNFe1().NotasFiscais().Clear();
  f->Lista.Abre(SqlListaReferenciaveisNFe());
  f->Lista.Atual = 0;
  ASSERT_TRUE(f->CarregarNotaSelecionada());
  aut->defineDigValConsulta(QStringLiteral("QUJDREVGR0hJSktMTU5PUFFSU1RVVldY"));
  p.roteiro.limpa();
  f->Consultar();
  aut->defineDigValConsulta(QString());
  EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00000711' and tiponfcnfe='NFE'"),
            QStringLiteral("Pendente Autorização"));
  EXPECT_EQ(p.valor("select emissao is null from venda where numero='VN-00000711'"), QStringLiteral("1"));
  EXPECT_EQ(f->StatusBarra, QStringLiteral("Consulta não concluída"));
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("ana, erro ao consultar: DigestValue do documento ") + chave +
                                     QStringLiteral(" não confere.")});
}

// A query whose answer comes while another workstation cancels the note (its
// cancellation stored between the answer and the recording) keeps the
// cancellation: the answer's state is not written over it, and the user who
// queried is told.
TEST_F(FluxoNFeTest, ConsultaNaoGravaPorCimaDoCancelamentoDeOutraEstacao) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000704"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000704"), QStringLiteral("ANA"));
  f->LerConfiguracao();
  NotaFiscal* n = notaAutorizada(*f, 704);
  ASSERT_FALSE(HasFailure());
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into danfe (empresa,numero,notafiscal,cliente,tiponfcnfe,xmlx,danfe,autorizacao) "
                               "values ('LOJA','VN-00000704','00000704','ANA','NFE',:xml,:chave,'Autorizado')"));
  q.ParamByName(QStringLiteral("xml"))->SetAsBlob(n->XMLOriginal().toUtf8());
  q.ParamByName(QStringLiteral("chave"))->SetAsString(n->NumID() + QStringLiteral("-nfe"));
  q.ExecSQL();
  f->KvNFe1().NotasFiscais().Clear();
  f->Lista.Abre(SqlListaReferenciaveisNFe());
  f->Lista.Atual = 0;
  ASSERT_TRUE(f->CarregarNotaSelecionada());

  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) {
        return sql.startsWith(QLatin1String("update venda set emissao=")) ||
               sql.startsWith(QLatin1String("select recno,autorizacao from danfe where recno="));
      },
      [&] {
        estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Cancelada',xmlx_cancelado='<procEventoNFe/>' "
                                          "where numero='VN-00000704'"));
      });
  p.roteiro.limpa();
  f->Consultar();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.valor("select concat(autorizacao,'|',xmlx_cancelado) from danfe where numero='VN-00000704'"),
            QStringLiteral("Cancelada|<procEventoNFe/>"));
  EXPECT_EQ(mensagens(),
            QStringList{QStringLiteral("ana, a nota fiscal [00000704] do movimento [VN-00000704] passou a [Cancelada] "
                                       "em outra estação enquanto a Sefaz era consultada: a situação [Autorizado] da "
                                       "consulta não foi gravada !!!")});
}

// Files the flow writes for the step that reads them next, in a folder that is
// a file: the query and the DANFE's print and reprint stop with the file and
// the reason, and the export says which files are missing instead of saying
// they were made. The preview e-mail's XML that cannot be written is told; the
// view of the last answer goes to the log.
TEST_F(FluxoNFeTest, ArquivoQueNaoPodeSerGravadoEDito) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000703"), QStringLiteral("ANA"));
  const QString chave = QStringLiteral("43240111222333000181550010000007031000007031");
  p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,cliente,tiponfcnfe,xmlx,danfe,autorizacao) "
                           "values ('LOJA','VN-00000703','00000703','ANA','NFE','<NFe/>','%1-nfe','Autorizado')")
                .arg(chave));
  auto f = abre(QStringLiteral("VN-00000703"), QStringLiteral("ANA"));
  f->LerConfiguracao();
  const QString nfe = CaminhoPrograma(QStringLiteral("\\nfe"));
  const QString contabilidade = CaminhoPrograma(QStringLiteral("\\xml\\contabilidade"));
  for (const QString& pasta : {nfe, contabilidade}) {
    QDir(pasta).removeRecursively();
    QDir().mkpath(QFileInfo(pasta).absolutePath());
    QFile arquivo(pasta);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  }
  const QString copia = nfe + u'/' + chave + QStringLiteral("-nfe.xml");
  struct Caso {
    const char* nome;
    std::function<void()> passo;
    QString mensagem;
  };
  const Caso casos[] = {
      {"consulta", [&] { f->Consultar(); },
       QStringLiteral("ana, a nota não foi consultada: não foi possível gravar o arquivo ") + copia},
      {"impressão", [&] { EXPECT_FALSE(f->ImprimirDanfe()); },
       QStringLiteral("ana, o DANFE não foi impresso: não foi possível gravar o arquivo ") + copia},
      {"reimpressão", [&] { f->ReimprimeNota(); },
       QStringLiteral("ana, o DANFE não foi impresso: não foi possível gravar o arquivo ") + copia},
      {"exportação",
       [&] {
         f->Lista.Abre(SqlListaDanfeNFe(QStringLiteral("numero='VN-00000703'")), {});
         p.roteiro.responde("SIM");
         EXPECT_EQ(f->ExportarXml({}), 0);
       },
       QStringLiteral("ana, 0 XML gerado(s) na pasta ") + contabilidade +
           QStringLiteral(", mas não foi possível gravar o arquivo ") + contabilidade + u'/' + chave},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.roteiro.limpa();
    c.passo();
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_TRUE(mensagens().last().startsWith(c.mensagem)) << fluxoTexto(mensagens().join(u'\n'));
    EXPECT_TRUE(mensagens().filter(QStringLiteral("gerado na pasta")).isEmpty());
  }
  for (const QString& pasta : {nfe, contabilidade}) QFile::remove(pasta);
  // The XML the DANFE preview's e-mail attaches: told, the print goes on.
  const QString anexo = CaminhoPrograma(QStringLiteral("\\xmlrel.xml"));
  QFile::remove(anexo);
  ASSERT_TRUE(QDir().mkpath(anexo + QStringLiteral("/dentro")));
  p.roteiro.limpa();
  f->ImprimirDanfe();
  EXPECT_EQ(mensagens()
                .filter(QStringLiteral("ana, o XML não irá anexo ao e-mail do DANFE: não foi possível gravar o "
                                       "arquivo ") +
                        anexo)
                .size(),
            1)
      << fluxoTexto(mensagens().join(u'\n'));
  QDir(anexo).removeRecursively();
  // The view of the last answer only goes to the log.
  const QString resposta = CaminhoPrograma(QStringLiteral("\\temp.xml"));
  QFile::remove(resposta);
  ASSERT_TRUE(QDir().mkpath(resposta + QStringLiteral("/dentro")));
  p.roteiro.limpa();
  f->Respostas = QStringLiteral("<retConsSitNFe/>");
  f->MostrarRespostaXml();
  EXPECT_TRUE(mensagens().isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                    QStringLiteral(" where operacao='NFE' and detalhe like ") +
                    EntreAspas(QStringLiteral("%Resposta não gravada: não foi possível gravar o arquivo ") + resposta +
                               QStringLiteral(": %"))),
            QStringLiteral("1"));
  QDir(resposta).removeRecursively();
}

TEST_F(FluxoNFeTest, ConfiguracaoSalvaNoIniLidaPeloConfigparser) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000801"), QStringLiteral("ANA"));
  const QString ini = ArquivoIniNFe();
  QFile::remove(ini);
  {
    QFile a(ini);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("SERVIDOR 10.0.0.5\r\nPORTA=3307\r\n[outra]\r\nchave=1\r\n");
  }
  auto f = abre(QStringLiteral("VN-00000801"), QStringLiteral("ANA"));
  f->Config.Aguardar = QStringLiteral("5");
  f->Config.Tentativas = QStringLiteral("7");
  f->Config.Intervalo = QStringLiteral("1500");
  f->Config.CasasVenda = 3;
  f->Config.ProxySenha = QStringLiteral("segredo-do-proxy");
  f->Config.GerarPrevia = true;
  f->Doc.CkDescResumida = true;
  ASSERT_TRUE(f->SalvarConfiguracaoIni());
  // An independent reader of INI files, past the lines before the first section.
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import configparser,sys\n"
                           "t=open(sys.argv[1],encoding='utf-8').read().split('\\n')\n"
                           "print(t[0].strip())\n"
                           "c=configparser.ConfigParser(strict=False)\n"
                           "c.read_string('\\n'.join(t[t.index(next(l for l in t if l.startswith('['))):]))\n"
                           "s=c['LOJA']\n"
                           "print('|'.join([s['aguardar'],s['tentativas'],s['intervalo'],s['casasvenda'],"
                           "s['gerarprevianfe'],s['descricaoresumidananota'],s['versaoschemas'],s['cnpj'],"
                           "c['outra']['chave'],str('segredo' in c['Proxy']['pass'])]))\n"),
            ini});
  ASSERT_TRUE(py.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
            QStringLiteral("SERVIDOR 10.0.0.5\n5|7|1500|3|1|1|4.00|11.222.333/0001-81|1|False"))
      << fluxoTexto(QString::fromUtf8(py.readAllStandardError()));

  // Read back into the component: seconds below 1000, milliseconds from there on;
  // a field that is no number takes the component's value.
  f->LerConfiguracao();
  EXPECT_EQ(f->KvNFe1().Configuracoes()->WebServices()->AguardarConsultaRet, 5000u);
  EXPECT_EQ(f->KvNFe1().Configuracoes()->WebServices()->IntervaloTentativas(), 1500u);
  EXPECT_EQ(f->KvNFe1().Configuracoes()->WebServices()->Tentativas(), 7);
  EXPECT_EQ(f->Config.ProxySenha, QStringLiteral("segredo-do-proxy"));
  TKvIniMemoria i;
  i.LeArquivo(ini);
  i.WriteString(QStringLiteral("LOJA"), QStringLiteral("Aguardar"), QStringLiteral("abc"));
  ASSERT_TRUE(i.GravaArquivo(ini));
  f->LerConfiguracao();
  EXPECT_EQ(f->Config.Aguardar, QStringLiteral("5000"));
  EXPECT_EQ(f->KvNFe1().Configuracoes()->WebServices()->AguardarConsultaRet, 5000u);
  QFile::remove(ini);
}

// A certificate near its end (here one already ended) is told to a person; an
// unattended screen writes the warning to the log and shows nothing.
TEST_F(FluxoNFeTest, VencimentoDoCertificadoAvisadoOuSoNoLogSemNinguem) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000951"), QStringLiteral("ANA"));
  QFile pfx(kvtest::certificadosTeste().arquivo(QStringLiteral("vencido.pfx")));
  ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("update configfiscal set arquivo=:pfx"));
  q.ParamByName(QStringLiteral("pfx"))->SetAsBlob(pfx.readAll());
  q.ExecSQL();
  auto avisos = [&] {
    int n = 0;
    for (const QString& t : mensagens()) n += t.startsWith(QStringLiteral("ana, Verifique o vencimento do certificado"));
    return n;
  };
  auto noLog = [&] {
    return p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                   QStringLiteral(" where operacao like 'NFCe Contingência LerConfigura%' and detalhe like "
                                  "'%Verifique o vencimento do certificado%'"));
  };
  for (const bool orientada : {false, true}) {
    SCOPED_TRACE(orientada);
    auto f = abre(QStringLiteral("VN-00000951"), QStringLiteral("ANA"));
    f->Orientada = orientada;
    const QString antes = noLog();
    p.roteiro.limpa();
    f->LerConfiguracao();
    EXPECT_FALSE(f->DadosCertificado.isEmpty());
    EXPECT_EQ(avisos(), orientada ? 0 : 1) << fluxoTexto(mensagens().join(u'\n'));
    EXPECT_EQ(noLog().toInt() - antes.toInt(), orientada ? 1 : 0);
  }
  QFile::remove(ArquivoIniNFe());
}

TEST_F(FluxoNFeTest, SalvarRecusaFormasEContingenciaForaDoPrazo) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00000901"), QStringLiteral("ANA"));
  auto f = abre(QStringLiteral("VN-00000901"), QStringLiteral("ANA"));
  for (const int forma : {2, 3}) {
    f->Estado.FormaEmissao = forma;
    p.roteiro.limpa();
    EXPECT_FALSE(f->SalvarConfig());
    EXPECT_EQ(f->Estado.FormaEmissao, 0);
    EXPECT_EQ(p.roteiro.ultima().texto,
              QStringLiteral("ana, as opções para uso disponibilizada pelo sistema é NORMAL, SCAN, DPEC ou FSDA!"));
  }
  kvtest::FixaRelogio(QStringLiteral("15/03/2024 10:20:30"));
  struct Caso {
    QString motivo, momento;
    bool grava;
    QString campo;
  } casos[] = {
      {QStringLiteral("Sem internet"), QStringLiteral("15/03/2024 10:20:30"), true, QString()},
      {QStringLiteral("Sem internet"), QStringLiteral("15/03/2024 10:20:31"), false, QStringLiteral("EdtDataHoraContingencia")},
      {QStringLiteral("Sem internet"), QStringLiteral("14/02/2024 10:20:29"), false, QStringLiteral("EdtDataHoraContingencia")},
      {QString(), QStringLiteral("15/03/2024 10:20:30"), false, QStringLiteral("EdtMotivoContingencia")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(fluxoTexto(c.momento));
    f->Estado.FormaEmissao = 4;
    f->Doc.EdtMotivoContingencia = c.motivo;
    f->Doc.EdtDataHoraContingencia = c.momento;
    EXPECT_EQ(f->SalvarConfig(), c.grava);
    EXPECT_EQ(f->CampoRecusado, c.campo);
    EXPECT_EQ(f->Estado.FormaEmissao, 4);
  }
  QFile::remove(ArquivoIniNFe());
}

TEST_F(FluxoNFeTest, TransporteLeitoresELocais) {
  // An empty transport table gets its row when the screen is made; a row is left alone.
  p.executa(QStringLiteral("delete from ") + tabelaTransporte);
  FluxoNFe vazio;
  vazio.GaranteTransporte();
  EXPECT_EQ(p.valor(QStringLiteral("select concat(count(*),'|',max(transqtde)) from ") + tabelaTransporte),
            QStringLiteral("1|0"));
  vazio.GaranteTransporte();
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + tabelaTransporte), QStringLiteral("1"));

  movimento(QStringLiteral("venda"), QStringLiteral("VN-00001001"), QStringLiteral("ANA"));
  movimento(QStringLiteral("venda"), QStringLiteral("CP-00001002"), QStringLiteral("DISTRIBUIDORA"));
  auto f = abre(QStringLiteral("VN-00001001"), QStringLiteral("ANA"));
  // The carrier chosen fills its data; cleared, the quantity and weights stay.
  f->Trans.Frete = QStringLiteral("1");
  EXPECT_TRUE(f->EscolheTransportadora(QStringLiteral("RODO CARGAS")));
  EXPECT_EQ(f->Trans.Placa, QStringLiteral("ABC1D23"));
  EXPECT_EQ(f->Trans.TransMun, QStringLiteral("Campinas"));
  EXPECT_FALSE(f->EscolheTransportadora(QStringLiteral("NAO EXISTE")));
  f->LimpaTransportadora();
  EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('|',transqtde,frete,transpesobruto,transpesoliquido,"
                                   "ifnull(transnome,''),ifnull(placa,''),ifnull(transmun,'')) from ") +
                    tabelaTransporte),
            QStringLiteral("2|1|1.95|0.6|||"));

  // Readers: digits of a CNPJ typed with its punctuation; the eleventh refused.
  f->Doc.LboxCpjCnpjAutXml.clear();
  EXPECT_TRUE(f->IncluiLeitorXml(QStringLiteral("11.444.777/0001-61")).isEmpty());
  EXPECT_EQ(f->Doc.LboxCpjCnpjAutXml, QStringList{QStringLiteral("11444777000161")});
  EXPECT_FALSE(f->IncluiLeitorXml(QStringLiteral("11.444.777/0001-62")).isEmpty());
  for (int i = 1; i < 10; ++i) EXPECT_TRUE(f->IncluiLeitorXml(QStringLiteral("52998224725")).isEmpty());
  EXPECT_EQ(f->IncluiLeitorXml(QStringLiteral("52998224725")), QStringLiteral(", número máximo de 10 registros!"));
  f->ExcluiLeitorXml(0);
  EXPECT_EQ(f->Doc.LboxCpjCnpjAutXml.size(), 9);

  // Places: a sale's among the customers, a purchase's among the suppliers.
  EXPECT_EQ(f->TabelaLocais(), QStringLiteral("cliente"));
  f->DefineLocal(1, QStringLiteral("11"));
  f->DefineLocal(2, QStringLiteral("10"));
  f->DefineLocal(2, QStringLiteral("11"));
  EXPECT_EQ(f->Locais[0].Nome, QStringLiteral("Pao e Cia Ltda"));
  EXPECT_EQ(f->Locais[0].CnpjCpf, QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(f->Locais[1].Id, QStringLiteral("11"));
  EXPECT_EQ(p.valor("select count(*) from enderecodanfe"), QStringLiteral("2"));
  f->LimpaLocal(1);
  EXPECT_TRUE(f->Locais[0].Id.isEmpty());
  auto compra = abre(QStringLiteral("CP-00001002"), QStringLiteral("DISTRIBUIDORA"));
  EXPECT_EQ(compra->TabelaLocais(), QStringLiteral("fornec"));
  compra->DefineLocal(1, QStringLiteral("20"));
  EXPECT_EQ(compra->Locais[0].Nome, QStringLiteral("Distribuidora Alfa Ltda"));
  EXPECT_EQ(p.valor("select tabelacadastro from enderecodanfe where id_clifor=20"), QStringLiteral("fornec"));
  // A party no longer registered: its id alone.
  p.executa("delete from fornec");
  compra->CarregarLocaisRetiradaEntrega();
  EXPECT_EQ(compra->Locais[0].Id, QStringLiteral("20"));
  EXPECT_TRUE(compra->Locais[0].Nome.isEmpty());
}

// The readers the user listed stay when the note is loaded again (as "Gera e
// envia" does) and at the next opening; so does the purpose chosen.
TEST_F(FluxoNFeTest, LeitoresDigitadosFicamNaRecargaENaProximaAbertura) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00001101"), QStringLiteral("ANA"));
  p.executa("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,xmlx) values "
            "('LOJA','VN-00001101','','ANA','','NFE','','<NFe><ide><mod>55</mod></ide></NFe>')");
  auto f = abre(QStringLiteral("VN-00001101"), QStringLiteral("ANA"));
  const QStringList antes = f->Doc.LboxCpjCnpjAutXml;  // the accountant, when the company names one
  ASSERT_TRUE(f->IncluiLeitorXml(QStringLiteral("11.444.777/0001-61")).isEmpty());
  ASSERT_TRUE(f->IncluiLeitorXml(QStringLiteral("529.982.247-25")).isEmpty());
  f->Doc.Finalidade = FinalidadeNFe::Devolucao;
  f->ListaDocumento();
  ASSERT_GT(f->Lista.Quantidade(), 0);
  f->Lista.Atual = 0;
  ASSERT_TRUE(f->CarregarNotaSelecionada());
  const QStringList esperada = antes + QStringList{QStringLiteral("11444777000161"), QStringLiteral("52998224725")};
  EXPECT_EQ(f->Doc.LboxCpjCnpjAutXml, esperada);
  EXPECT_EQ(f->Doc.Finalidade, FinalidadeNFe::Devolucao);
  auto g = abre(QStringLiteral("VN-00001101"), QStringLiteral("ANA"));
  EXPECT_TRUE(g->Doc.LboxCpjCnpjAutXml.contains(QStringLiteral("11444777000161")));
  EXPECT_TRUE(g->Doc.LboxCpjCnpjAutXml.contains(QStringLiteral("52998224725")));
  // Removed, it stays out.
  g->ExcluiLeitorXml(g->Doc.LboxCpjCnpjAutXml.indexOf(QStringLiteral("52998224725")));
  auto h = abre(QStringLiteral("VN-00001101"), QStringLiteral("ANA"));
  EXPECT_FALSE(h->Doc.LboxCpjCnpjAutXml.contains(QStringLiteral("52998224725")));
}

// The customer's street type ("Rua") goes into the recipient's street.
TEST_F(FluxoNFeTest, TipoDoLogradouroDoCliente) {
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00001201"), QStringLiteral("ANA"));
  p.executa("update cliente set logradouro='Rua',endereco='Vergueiro' where fantasia='ANA'");
  auto f = abre(QStringLiteral("VN-00001201"), QStringLiteral("ANA"));
  EXPECT_EQ(f->Doc.EdtClienteEndereco.toUpper(), QStringLiteral("RUA VERGUEIRO"));
}

TEST_F(FluxoNFeTest, CodigoTributarioDoItem) {
  FluxoNFe f;
  f.Empresa = QStringLiteral("LOJA");
  QString cst = QStringLiteral("060");
  EXPECT_TRUE(f.ValidarCodigoTributario(0, 0, 0, &cst, QStringLiteral("0001"), QStringLiteral("5102"), QStringLiteral("1")));
  EXPECT_EQ(cst, QStringLiteral("60"));
  cst = QStringLiteral("000");
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_FALSE(f.ValidarCodigoTributario(0, 0, 0, &cst, QStringLiteral("0001"), QStringLiteral("1102"), QStringLiteral("1")));
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("[1102] que não é utilizado para documentos de saída")));
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_TRUE(f.ValidarCodigoTributario(0, 0, 0, &cst, QStringLiteral("0001"), QStringLiteral("1102"), QStringLiteral("1")));
  EXPECT_EQ(cst, QStringLiteral("00"));
}

}  // namespace
