// Issuing the NF-e on the test server against the test authority: a sale sent,
// stored, written back and printed as a PDF that outside tools read; the
// authority's scripted answers; the contingency forms; the preview; the reprint,
// export and e-mail; the correction letter; the cancellation and its settlement;
// the voiding; the accountant's export.
#include <gtest/gtest.h>

#include "tests/support/KvLinhasCopiadasTeste.h"
#include "tests/support/KvGuardaGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "db/TravaRede.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvLimiteArquivoTeste.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvSigilo.h"
#include "finance/SessaoFinanceiro.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/nfce/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeContabilidade.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "fiscal/tests/DanfeOutroTipoTeste.h"
#include "organizer/InternetEnviarEmail.h"
#include "platform/KvArquivos.h"
#include "platform/KvZip.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/InternosDaVendaTeste.h"
#include "tests/support/KvCanceladoOcupadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvSmtpTeste.h"
#include "tests/support/KvTestPaths.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvVizinhoTeste.h"

namespace {

using namespace nfetela;
using kvtest::nfe::NFe;

std::string s(const QString& t) { return t.toStdString(); }

QString roda(const QString& programa, const QStringList& args, int* codigo = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(120000);
  if (codigo) *codigo = p.exitCode();
  return QString::fromUtf8(p.readAll());
}

class EmissaoNFe : public NFe {
protected:
  void SetUp() override {
    NFe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
    p.executa("update configgeral set metodoaproximacao='A'");
    pdf_.emplace();
  }
  void TearDown() override {
    pdf_.reset();
    NFe::TearDown();
  }

  // The shop in the Simples Nacional until the guard it answers goes.
  auto simplesNacional() {
    p.executa("update empresa set empresasimplesnacional='T' where descricao='LOJA'");
    p.executa("update configfiscal set crt='1'");
    return qScopeGuard([this] {
      p.executa("update empresa set empresasimplesnacional='F' where descricao='LOJA'");
      p.executa("update configfiscal set crt='3'");
    });
  }
  // The sale whose item's CSOSN is stored without its origin ("201") and whose
  // substitution (28,00 of base, 5,04) was typed by hand.
  void vendaComSubstituicaoDigitada(const QString& numero) {
    venda(numero);
    p.executa(QStringLiteral("update vendadet set sittrib='201',useraltbasereg='S',valorbcicmsst=28,"
                             "valoricmsst=5.04 where numero='%1'")
                  .arg(numero));
  }
  // A sale of product 0001 (2 x 10) with one receivable "-F01".
  void venda(const QString& numero, const QString& cliente = QStringLiteral("ANA"), const QString& tabela = QString()) {
    const QString t = tabela.isEmpty() ? TabelaDoMovimento(numero) : tabela;
    p.executa(QStringLiteral("insert into %1det (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                             "total,natureza,sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,"
                             "pisppis,pisvpis,cofcst,tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values "
                             "('LOJA',%2,'0001','Refrigerante cola 2L','Refrigerante cola 2L','UN',2,10,20,'5102',"
                             "'000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01','PERCENTUAL',20,7.6,1.52)")
                  .arg(t, sqltexto::q(numero)));
    p.executa(QStringLiteral("insert into %1 (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,"
                             "data,observacao,acrescimototal,importacao,vendedor) values ('LOJA',%2,%3,'1','5102',20,0,"
                             "'','','1',curdate(),'',0,0,'ANA')")
                  .arg(t, sqltexto::q(numero), sqltexto::q(cliente)));
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,"
                             "datavencimento,datadocumento,tipo,tipolancamento) values ('LOJA',%1,%2,'DINHEIRO',20,20,"
                             "curdate(),curdate(),'2','NORMAL')")
                  .arg(sqltexto::q(numero + QStringLiteral("-F01")), sqltexto::q(cliente)));
  }
  // The slip account SICREDI1 (own numbers after 41), the form BOLETO allowing
  // slips, the work tables; answers the workstation's marks table.
  QString contaDeBoletos() {
    p.executa("delete from conta");
    p.executa("delete from banco");
    p.executa("insert into banco (codigo,descricao) values ('748','SICREDI')");
    p.executa("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
              "layoutcnab,carteira,modalidadecobrancacedente,empresa,nomecedente,ativa) values ('SICREDI1','SICREDI',"
              "'0710-03','12345-6','12345','11222333000181','41','CNAB400','1','1','LOJA','Loja Ltda','S')");
    p.executa("delete from formapag where descricao='BOLETO'");
    p.executa("insert into formapag (descricao,usarboleto,ativo) values ('BOLETO','S','S')");
    p.modulo->CriaTmpBoleto();
    p.modulo->CriaTmpMarca();
    kv::rel::InstalaSaidaRelatorio();
    return QStringLiteral("%1tmp.%2")
        .arg(p.amb.banco(), SessaoFinanceiroDoPrograma(SessaoDoPrograma()).TabelaMaquina(QStringLiteral("marca")));
  }
  // A sale's screen in the FS-DA form (model 55), its company's settings too.
  std::unique_ptr<FluxoNFe> abertaEmFsda(const QString& numero) {
    venda(numero);
    return reabertaEmFsda(numero);
  }
  // The screen opened again on a sale already there, in the FS-DA form.
  std::unique_ptr<FluxoNFe> reabertaEmFsda(const QString& numero) {
    p.executa("update configfiscal set nfeformaemissao=4,nfemotivocontingencia='Sem acesso a internet no momento',"
              "nfedatahoracontingencia=now()");
    auto f = abre(numero);
    f->Estado.FormaEmissao = 4;
    f->LerConfiguracao();
    return f;
  }
  // A sale issued in FS-DA (model 55), the NF-e issue then back to normal form.
  void emitidaEmFsda(const QString& numero) {
    auto f = abertaEmFsda(numero);
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));  // the contingency's own question
    f->CriarEnviar(RemetenteNFe::CriarEnviar);
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "FSDA")
        << p.roteiro.textos().join(u'\n').toStdString();
    p.executa("update configfiscal set nfeformaemissao=0");
  }
  // A sale issued in FS-DA (model 55), its row then among the NFC-e register's
  // rows with the NF-e issue back to normal form, as the NFC-e screen's
  // contingency send finds it; the row's XML.
  QString fsdaNoRegistroNFCe(const QString& numero) {
    emitidaEmFsda(numero);
    p.executa(QStringLiteral("update danfe set tiponfcnfe='NFC' where numero='%1'").arg(numero));
    p.roteiro.limpa();
    return p.valor(QStringLiteral("select xmlx from danfe where numero='%1'").arg(numero));
  }
  std::unique_ptr<FluxoNFe> abre(const QString& numero, const QString& cliente = QStringLiteral("ANA")) {
    auto f = std::make_unique<FluxoNFe>();
    f->MostrarNotaFiscal(QStringLiteral("LOJA"), numero, cliente, QString());
    f->LerConfiguracao();
    f->Config.Tentativas = QStringLiteral("1");
    f->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    return f;
  }
  // Issues the sale and returns its flow; the note authorised.
  std::unique_ptr<FluxoNFe> emitida(const QString& numero) {
    venda(numero);
    auto f = abre(numero);
    EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado")
        << s(p.roteiro.textos().join(u'\n'));
    p.roteiro.limpa();
    return f;
  }
  // The cancellation of sale numero registered at the authority, its answer read
  // in part on flow f: the note still reads authorised here, and a new event is a
  // duplicate (573).
  void respostaDoEventoPerdida(FluxoNFe& f, const QString& numero) {
    const QString motivo = f.MotivoCancelamento;
    f.MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    aut->defineRespostaBrutaDoServico(QStringLiteral("NFeRecepcaoEvento4"), kvtest::AutoridadeTeste::respostaCortada());
    p.roteiro.limpa();
    EXPECT_FALSE(f.CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
    aut->defineRespostaBrutaDoServico(QStringLiteral("NFeRecepcaoEvento4"), QByteArray());
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
    p.roteiro.limpa();
    f.MotivoCancelamento = motivo;
  }
  // The note of sale numero cancelled at the authority while its movement was
  // not settled: its row and the list of flow f read it cancelled, and
  // cancelling again settles the movement with no second event.
  void canceladaSemAcertoRetoma(FluxoNFe& f, const QString& numero) {
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Cancelada");
    ASSERT_GT(f.Lista.Quantidade(), 0);
    EXPECT_EQ(f.Lista.Linha(0).Numero, numero);
    EXPECT_EQ(f.Lista.Linha(0).Autorizacao, "Cancelada");
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    EXPECT_TRUE(f.CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(pedidos(QStringLiteral("NFeRecepcaoEvento4")), 0);
    EXPECT_EQ(p.roteiro.textos().last(), QStringLiteral("Cancelamento de nota fiscal realizada com sucesso !!!"));
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), "0");
  }
  // On flow f of an issued sale, a complementary note of 5,00 of ICMS that the
  // authority refuses: its own row stays pending.
  void complementarRecusada(FluxoNFe& f) {
    f.MudaFinalidade(FinalidadeNFe::Complementar);
    f.Doc.edtValoricms = QStringLiteral("5,00");
    aut->programaAutorizacao(225, QStringLiteral("Rejeição: Falha no Schema XML da NFe"));
    f.CriarEnviar(RemetenteNFe::Complementar);
  }
  // A customer return of 0001 with its note authorised, holding the serial S1
  // it brought in (S2, of a purchase, in stock beside it); its flow, a
  // cancellation's motive typed.
  // Tipo: the return's kind ("7" a customer's, "B" a consigned sale's).
  std::unique_ptr<FluxoNFe> devolucaoComSerial(const QString& numero, const QString& Tipo = QStringLiteral("7")) {
    auto f = emitida(numero);
    for (const char* t : {"venda", "vendadet"})
      p.executa(QStringLiteral("update %1 set tipo='%3' where numero='%2'").arg(QLatin1String(t), numero, Tipo));
    for (const char* t : {"seriecp", "serie"})
      p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,codigobarra) values ('LOJA','%2','0001','S1'),"
                               "('LOJA','CP-1','0001','S2')")
                    .arg(QLatin1String(t), numero));
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    return f;
  }
  // Issues the sale with its note current in the flow's list; its key in *Danfe.
  std::unique_ptr<FluxoNFe> emitidaNaLista(const QString& numero, QString* Danfe) {
    auto f = emitida(numero);
    f->ListaDocumento();
    f->Lista.Atual = 0;
    *Danfe = f->Lista.Linha(0).Danfe;
    return f;
  }
  // A sale's note issued on the FS-DA form, then the screen back in the normal
  // form with the note's row listed and focused, as the later send finds it.
  std::unique_ptr<FluxoNFe> fsdaNaLista(const QString& numero) {
    emitidaEmFsda(numero);
    return listadaEmFormaNormal(numero, numero);
  }
  // The screen on movement Aberto in the normal form, with the note of movement
  // Listado listed and focused.
  std::unique_ptr<FluxoNFe> listadaEmFormaNormal(const QString& Aberto, const QString& Listado) {
    auto f = abre(Aberto);
    f->Estado.FormaEmissao = 0;
    f->LerConfiguracao();
    f->Lista.Abre(SqlListaDanfeNFe(QStringLiteral("numero=:n and tiponfcnfe='NFE'")), {{QStringLiteral("n"), Listado}});
    f->Lista.Atual = 0;
    return f;
  }
  // The focused contingency send at "a0" while "12" writes the note's row in
  // state Estado just before the authority answers Servico (once).
  bool enviaComOutraEstacao(FluxoNFe& f, const QString& numero, const QString& Servico, const QString& Estado) {
    kvtest::DuasEstacoes estacoes(p.amb);
    bool escreveu = false;
    aut->defineAntesDeResponder([&](const QString& servico) {
      if (servico != Servico || escreveu) return;
      escreveu = true;
      estacoes.B.executa(
          QStringLiteral("update danfe set autorizacao='%1' where numero='%2'").arg(Estado, numero));
    });
    const bool enviou = f.EnviaContingencia();
    aut->defineAntesDeResponder({});
    EXPECT_TRUE(escreveu) << s(Servico);
    return enviou;
  }
  int pedidos(const QString& servico) const {
    int n = 0;
    for (const auto& r : aut->requisicoes()) n += r.servico == servico;
    return n;
  }
  QString pasta(const QString& rel) const { return CaminhoPrograma(rel); }
  std::optional<kvtest::ImpressoraPdf> pdf_;
};

QString arquivoTemp(const QString& pasta, const QString& nome, const QByteArray& dados) {
  const QString a = pasta + u'/' + nome;
  QFile f(a);
  f.open(QIODevice::WriteOnly);
  f.write(dados);
  return a;
}

// The XML the DANFE's e-mail attaches that cannot be written (a folder in its
// place): the note is authorised and stored, and the user is told the XML will
// not go with the e-mail.
TEST_F(EmissaoNFe, XmlDoEmailQueNaoPodeSerGravadoEDito) {
  const QString anexo = pasta(QStringLiteral("\\xmlrel.xml"));
  QFile::remove(anexo);
  ASSERT_TRUE(QDir().mkpath(anexo + QStringLiteral("/dentro")));
  const QString numero = QStringLiteral("VN-00005009");
  venda(numero);
  auto f = abre(numero);
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_EQ(p.roteiro.textos()
                .filter(QStringLiteral("ana, a nota continua gravada no banco de dados, mas o XML não irá anexo ao "
                                       "e-mail do DANFE: não foi possível gravar o arquivo ") +
                        anexo)
                .size(),
            1)
      << s(p.roteiro.textos().join(u'\n'));
  QDir(anexo).removeRecursively();
}

TEST_F(EmissaoNFe, VendaAutorizadaGuardadaMarcadaEImpressa) {
  const QString numero = QStringLiteral("VN-00005001");
  auto f = emitida(numero);
  QStringList row;
  for (const char* c : {"danfe", "xmlx", "notafiscal", "ambiente", "tiponfcnfe"})
    row << p.valor(QStringLiteral("select %1 from danfe where numero='%2'").arg(QLatin1String(c), numero));
  const QString chave = row[0].left(44);
  EXPECT_TRUE(row[0].endsWith(QLatin1String("-nfe")));
  EXPECT_TRUE(row[1].contains(QLatin1String("<nfeProc")));
  EXPECT_TRUE(row[1].contains(QLatin1String("<cStat>100</cStat>")));
  EXPECT_EQ(row[3], "Homologação");
  // The stored nfeProc against the official schema.
  const QString pl = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
  QString so = row[1];
  so.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")));
  const QString proc = arquivoTemp(p.amb.pasta(), QStringLiteral("proc.xml"), so.toUtf8());
  int codigo = -1;
  const QString lint =
      roda(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                       pl + QStringLiteral("/procNFe_v4.00.xsd"), proc},
           &codigo);
  EXPECT_EQ(codigo, 0) << s(lint);
  // The movement and its receivable carry the note.
  QStringList mov;
  for (const char* c : {"nf", "modelo", "tiponota", "emissao is not null"})
    mov << p.valor(QStringLiteral("select %1 from venda where numero='%2'").arg(QLatin1String(c), numero));
  EXPECT_EQ(mov.value(0).toInt(), row[2].toInt());
  EXPECT_EQ(mov.value(1), "55");
  EXPECT_EQ(mov.value(2), "E");
  EXPECT_EQ(mov.value(3), "1");
  EXPECT_EQ(p.valor(QStringLiteral("select nf from recpag where documento='%1-F01'").arg(numero)).toInt(),
            row[2].toInt());
  // The backup copy and the e-mail attachment.
  EXPECT_TRUE(QFile::exists(pasta(QStringLiteral("\\nfe\\Backup\\") + chave + QStringLiteral("-nfe.xml"))));
  EXPECT_TRUE(QFile::exists(pasta(QStringLiteral("\\xmlrel.xml"))));
  // The DANFE as a PDF: sound, with key, number and recipient, the key's bar code readable.
  const QStringList jobs = pdf_->trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  roda(QStringLiteral("qpdf"), {QStringLiteral("--check"), jobs[0]}, &codigo);
  EXPECT_EQ(codigo, 0);
  const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), jobs[0], QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(ChaveEmGrupos(chave))) << s(texto.left(3000));
  const QString nn = QStringLiteral("%1").arg(row[2].toInt(), 9, 10, QChar(u'0'));
  EXPECT_TRUE(texto.contains(QStringLiteral("Nº ") + nn.left(3) + u'.' + nn.mid(3, 3) + u'.' + nn.mid(6)));
  // The recipient as the XML names it: in homologation the authority's text, and the CPF.
  EXPECT_TRUE(texto.contains(QLatin1String("529.982.247-25"))) << s(texto.left(3000));
  EXPECT_TRUE(texto.contains(QStringLiteral("HOMOLOGA"))) << s(texto.left(3000));
  const QString imagem = p.amb.pasta() + QStringLiteral("/danfe");
  roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                    jobs[0], imagem});
  const QString png = QDir(p.amb.pasta()).entryList({QStringLiteral("danfe*.png")}).value(0);
  const QString barras = roda(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                         p.amb.pasta() + u'/' + png});
  EXPECT_TRUE(barras.split(u'\n').contains(chave)) << s(barras);
}

// A Simples Nacional shop's item whose CSOSN is stored without its origin
// ("201") and whose substitution was typed by hand: the authorised note's item
// carries it, and the sale's item keeps it, as the movement keeps the note's
// total (it was once read back as a CST "01" and put to 0).
TEST_F(EmissaoNFe, CsosnSemOrigemGuardaNoItemASubstituicaoDaNota) {
  const QString numero = QStringLiteral("VN-00005021");
  const auto volta = simplesNacional();
  vendaComSubstituicaoDigitada(numero);
  auto f = abre(numero);
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  const QString xml = p.valor(QStringLiteral("select xmlx from danfe where numero='%1'").arg(numero));
  const auto campo = [](const QString& x, const char* tag) {
    return x.section(u'<' + QLatin1String(tag) + u'>', 1).section(u'<', 0, 0);
  };
  const QString grupo = xml.section(QStringLiteral("<ICMSSN201>"), 1).section(QStringLiteral("</ICMSSN201>"), 0, 0);
  EXPECT_EQ(campo(grupo, "vBCST") + u'|' + campo(grupo, "vICMSST"), "28.00|5.04") << s(xml);
  for (const char* tabela : {"vendadet", "venda"})
    EXPECT_EQ(p.valor(QStringLiteral("select concat(cast(ValorBCIcmsST as decimal(15,2)),'|',cast(ValorIcmsST as "
                                     "decimal(15,2))) from %1 where numero='%2'")
                          .arg(QLatin1String(tabela), numero)),
              "28.00|5.04")
        << tabela;
}

// A line "12" adds to the movement while "a0"'s note is at the authority is on
// no item of the note: the ICMS the authorised note carries goes back to the
// line each item was built from, never to the new line by its place in the list.
TEST_F(EmissaoNFe, IcmsDaNotaVoltaAsLinhasDeQueOsItensForamMontados) {
  const QString numero = QStringLiteral("VN-00005022");
  venda(numero);
  auto f = abre(numero);
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update venda set ValorBCIcms=")); },
      [&] {
        estacoes.B.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,"
                                          "precovenda,total,natureza,sittrib,icms,tipo,data) values ('LOJA','%1',"
                                          "'0000','Acrescentado','UN',1,5,5,'5102','000',18,'1',curdate())")
                               .arg(numero));
      });
  ASSERT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_EQ(p.linhas(QStringLiteral("select codigo,coalesce(ValorBCIcms,0),coalesce(ValorIcms,0) from vendadet "
                                    "where numero='%1' order by codigo")
                         .arg(numero)),
            (QStringList{QStringLiteral("0000|0.0000|0.0000"), QStringLiteral("0001|20.0000|3.6000")}));
}

// A complementary note of a movement whose note is authorised is a note of its
// own: the authorised note's row keeps its key, its XML and its state (the XML
// the shop must keep), and the complementary note is written on a row of its
// own, with a number and a code of its own (so a key the authority takes) and a
// reference to the note it complements. The movement, its receivables and its
// ICMS keep its note's values, also when the screen is opened again on it.
TEST_F(EmissaoNFe, NotaComplementarGuardaANotaAutorizadaEmSuaLinha) {
  const QString numero = QStringLiteral("VN-00005023");
  auto f = emitida(numero);
  const QString movimento = QStringLiteral("select nf,cnf,ValorIcms,ValorBCIcms from venda where numero='%1'").arg(numero);
  const QString receber = QStringLiteral("select group_concat(nf) from recpag where documento like '%1%'").arg(numero);
  const QString antes = p.linhas(movimento).join(u'\n'), recebiveis = p.valor(receber);
  const QStringList original =
      p.linhas(QStringLiteral("select recno,danfe,md5(xmlx),autorizacao,notafiscal from danfe where numero='%1'").arg(numero));
  ASSERT_EQ(original.size(), 1);
  f->MudaFinalidade(FinalidadeNFe::Complementar);
  f->Doc.edtValoricms = QStringLiteral("5,00");
  f->CriarEnviar(RemetenteNFe::Complementar);
  const QStringList linhas = p.linhas(
      QStringLiteral("select recno,danfe,md5(xmlx),autorizacao,notafiscal from danfe where numero='%1' order by recno")
          .arg(numero));
  ASSERT_EQ(linhas.size(), 2) << s(linhas.join(u'\n')) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(linhas[0], original[0]);
  EXPECT_EQ(linhas[1].section(u'|', 3, 3), QStringLiteral("Autorizado")) << s(p.roteiro.textos().join(u'\n'));
  const QString chaveOriginal = SoNumeros(original[0].section(u'|', 1, 1));
  const QString chave = SoNumeros(linhas[1].section(u'|', 1, 1));
  ASSERT_EQ(chave.size(), 44);
  EXPECT_NE(chave, chaveOriginal);
  // Its own number (the next of the counter) and its own code, in its key too.
  const int nota = original[0].section(u'|', 4, 4).toInt(), propria = linhas[1].section(u'|', 4, 4).toInt();
  EXPECT_GT(propria, nota);
  EXPECT_EQ(chave.mid(25, 9).toInt(), propria);
  EXPECT_NE(chave.mid(35, 8), chaveOriginal.mid(35, 8));
  const QString xml = p.valor(QStringLiteral("select xmlx from danfe where recno=%1").arg(linhas[1].section(u'|', 0, 0)));
  EXPECT_TRUE(xml.contains(QLatin1String("<finNFe>2</finNFe>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<refNFe>%1</refNFe>").arg(chaveOriginal))) << s(xml);
  EXPECT_EQ(p.linhas(movimento).join(u'\n'), antes);
  EXPECT_EQ(p.valor(receber), recebiveis);
  EXPECT_EQ(p.valor(QStringLiteral("select placa from venda where numero='%1'").arg(numero)),
            QStringLiteral("Nota Referênciada ") + original[0].section(u'|', 4, 4).right(6));
  EXPECT_EQ(f->Doc.EdtNumeroNF.toInt(), nota);
  abre(numero);
  EXPECT_EQ(p.linhas(movimento).join(u'\n'), antes);
}

// A complementary note the authority refused leaves its own row pending: sent
// again, it still is a note of its own (never the movement's number again), the
// same note on the same row, with its number and code (no number left unused,
// no second complementary note of one the authority may hold), and the
// movement's authorised note is the one it refers to.
TEST_F(EmissaoNFe, NotaComplementarRecusadaEnviadaDeNovoTemNumeroProprio) {
  const QString numero = QStringLiteral("VN-00005024");
  auto f = emitida(numero);
  const QString original = p.valor(QStringLiteral("select concat(notafiscal,'|',danfe) from danfe where numero='%1'").arg(numero));
  const QString nf = p.valor(QStringLiteral("select concat(nf,'|',cnf) from venda where numero='%1'").arg(numero));
  complementarRecusada(*f);
  const QString linha = QStringLiteral("select notafiscal,danfe,autorizacao from danfe where numero='%1' order by recno");
  const QStringList recusada = p.linhas(linha.arg(numero));
  ASSERT_EQ(recusada.size(), 2) << s(recusada.join(u'\n'));
  EXPECT_EQ(recusada[1].section(u'|', 2), QStringLiteral("Pendente Autorização"));
  EXPECT_NE(recusada[1].section(u'|', 0, 0), original.section(u'|', 0, 0));
  p.roteiro.limpa();
  f->CriarEnviar(RemetenteNFe::Complementar);
  const QStringList linhas = p.linhas(linha.arg(numero));
  ASSERT_EQ(linhas.size(), 2) << s(linhas.join(u'\n')) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(linhas[0].section(u'|', 0, 1), original);
  EXPECT_EQ(linhas[0].section(u'|', 2), QStringLiteral("Autorizado"));
  EXPECT_EQ(linhas[1].section(u'|', 0, 1), recusada[1].section(u'|', 0, 1));
  EXPECT_EQ(linhas[1].section(u'|', 2), QStringLiteral("Autorizado")) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(p.valor(QStringLiteral("select xmlx from danfe where numero='%1' order by recno desc limit 1").arg(numero))
                  .contains(QStringLiteral("<refNFe>%1</refNFe>").arg(SoNumeros(original.section(u'|', 1)))));
  EXPECT_EQ(p.valor(QStringLiteral("select concat(nf,'|',cnf) from venda where numero='%1'").arg(numero)), nf);
}

// The movement's note is authorised, a complementary note of it was refused and
// its own row stays pending: "Gera e envia" of the normal note finds the
// movement's own note issued and prints it again, where it took the pending
// complementary row for the movement's note, built the note anew and told that
// another workstation had authorised it meanwhile (in a contingency form it
// would store a second row under the movement's number).
TEST_F(EmissaoNFe, NotaDoMovimentoEmitidaComComplementarPendenteEReimpressa) {
  const QString numero = QStringLiteral("VN-00005025");
  auto f = emitida(numero);
  complementarRecusada(*f);
  const QString linhas =
      QStringLiteral("select recno,notafiscal,danfe,md5(xmlx),autorizacao from danfe where numero='%1' order by recno")
          .arg(numero);
  const QStringList antes = p.linhas(linhas);
  ASSERT_EQ(antes.size(), 2);
  ASSERT_EQ(antes[1].section(u'|', 4), QStringLiteral("Pendente Autorização"));
  const QString movimento =
      QStringLiteral("select nf,cnf,ValorIcms,placa,emissao from venda where numero='%1'").arg(numero);
  const QString mov = p.valor(movimento);
  f->MudaFinalidade(FinalidadeNFe::Normal);
  p.roteiro.limpa();
  const int impressos = pdf_->trabalhos().size();
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QStringList jobs = pdf_->trabalhos();
  ASSERT_EQ(jobs.size(), impressos + 1);
  EXPECT_TRUE(kvtest::ImpressoraPdf::texto(jobs.back()).contains(ChaveEmGrupos(antes[0].section(u'|', 2, 2).left(44))));
  EXPECT_EQ(p.linhas(linhas), antes);
  EXPECT_EQ(p.valor(movimento), mov);
}

// A complementary note of its own whose use the authority denies ends denied on
// its own row, and that is all: the movement's authorised note is not cancelled
// (no question of keeping the sale, no cancellation event sent with the motive
// left typed on the cancellation page) and the sale stays as it is, where the
// denial settled the movement's note as if it were the denied one.
TEST_F(EmissaoNFe, NotaComplementarDenegadaNaoCancelaANotaDoMovimento) {
  const QString numero = QStringLiteral("VN-00005026");
  auto f = emitida(numero);
  const QString original =
      p.valor(QStringLiteral("select concat(recno,'|',md5(xmlx),'|',autorizacao,'|',coalesce(md5(xmlx_cancelado),'')) "
                             "from danfe where numero='%1'")
                  .arg(numero));
  const QString recebiveis =
      p.valor(QStringLiteral("select group_concat(documento) from recpag where documento like '%1%'").arg(numero));
  f->MotivoCancelamento = QStringLiteral("Pedido cancelado pelo cliente");
  f->MudaFinalidade(FinalidadeNFe::Complementar);
  f->Doc.edtValoricms = QStringLiteral("5,00");
  aut->programaAutorizacao(301, QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente"));
  p.roteiro.responde(QStringLiteral("OK"));
  f->CriarEnviar(RemetenteNFe::Complementar);
  const QString textos = p.roteiro.textos().join(u'\n');
  EXPECT_FALSE(textos.contains(QStringLiteral("será cancelada"))) << s(textos);
  const QStringList linhas = p.linhas(
      QStringLiteral("select concat(recno,'|',md5(xmlx),'|',autorizacao,'|',coalesce(md5(xmlx_cancelado),'')) from "
                     "danfe where numero='%1' order by recno")
          .arg(numero));
  ASSERT_EQ(linhas.size(), 2) << s(linhas.join(u'\n')) << s(textos);
  EXPECT_EQ(linhas[0], original);
  EXPECT_EQ(linhas[1].section(u'|', 2, 2), QStringLiteral("Denegada"));
  EXPECT_EQ(p.valor(QStringLiteral("select concat(tipo,'|',nf) from venda where numero='%1'").arg(numero)),
            QStringLiteral("1|") + f->Doc.EdtNumeroNF.right(6));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where placa='%1' and tipo='C'").arg(numero)), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(documento) from recpag where documento like '%1%'").arg(numero)),
            recebiveis);
}

// A complementary note left pending, sent again in FS-DA: its row takes the
// note's contingency key (another form of issue, another key), so the row's key
// is the one its XML and its DANFE carry.
TEST_F(EmissaoNFe, NotaComplementarPendenteReenviadaEmFsdaGuardaSuaChave) {
  const QString numero = QStringLiteral("VN-00005027");
  auto f = emitida(numero);
  complementarRecusada(*f);
  const auto volta = qScopeGuard([this] { p.executa("update configfiscal set nfeformaemissao=0"); });
  auto g = reabertaEmFsda(numero);
  g->MudaFinalidade(FinalidadeNFe::Complementar);
  g->Doc.edtValoricms = QStringLiteral("5,00");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // the contingency's own question
  g->CriarEnviar(RemetenteNFe::Complementar);
  const QStringList linhas = p.linhas(
      QStringLiteral("select danfe,xmlx,autorizacao from danfe where numero='%1' order by recno").arg(numero));
  ASSERT_EQ(linhas.size(), 2) << s(p.roteiro.textos().join(u'\n'));
  const QString linha = linhas[1];
  EXPECT_EQ(linha.section(u'|', -1), QStringLiteral("FSDA")) << s(p.roteiro.textos().join(u'\n'));
  const QString chave = ChaveDoXml(linha.section(u'|', 1, -2));
  ASSERT_EQ(SoNumeros(chave).size(), 44);
  EXPECT_EQ(SoNumeros(linha.section(u'|', 0, 0)), SoNumeros(chave));
}

// A sale's note refused by the authority (its row pending under the note's
// key), then issued on the FS-DA form: the movement's one row takes the
// contingency note (its key, its XML, its state), where a second row of the
// same note was stored beside the pending one, which then still made the
// movement look not issued.
TEST_F(EmissaoNFe, NotaPendenteReenviadaEmFsdaFicaNaSuaLinha) {
  const QString numero = QStringLiteral("VN-00005028");
  venda(numero);
  {
    auto f = abre(numero);
    aut->programaAutorizacao(225, QStringLiteral("Rejeição: Falha no Schema XML da NFe"));
    f->CriarEnviar(RemetenteNFe::CriarEnviar);
  }
  const QString linhas =
      QStringLiteral("select notafiscal,danfe,xmlx,autorizacao from danfe where numero='%1' order by recno").arg(numero);
  const QStringList recusada = p.linhas(linhas);
  ASSERT_EQ(recusada.size(), 1) << s(p.roteiro.textos().join(u'\n'));
  ASSERT_EQ(recusada[0].section(u'|', -1), QStringLiteral("Pendente Autorização"));
  const auto volta = qScopeGuard([this] { p.executa("update configfiscal set nfeformaemissao=0"); });
  auto g = reabertaEmFsda(numero);
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // the contingency's own question
  g->CriarEnviar(RemetenteNFe::CriarEnviar);
  const QStringList agora = p.linhas(linhas);
  ASSERT_EQ(agora.size(), 1) << s(agora.join(u'\n').left(400)) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(agora[0].section(u'|', 0, 0), recusada[0].section(u'|', 0, 0));
  EXPECT_EQ(agora[0].section(u'|', -1), QStringLiteral("FSDA"));
  const QString chave = SoNumeros(ChaveDoXml(agora[0].section(u'|', 2, -2)));
  ASSERT_EQ(chave.size(), 44);
  EXPECT_EQ(SoNumeros(agora[0].section(u'|', 1, 1)), chave);
  EXPECT_NE(SoNumeros(recusada[0].section(u'|', 1, 1)), chave);
}

// Two workstations building the note of one movement: "12" numbers it while
// "a0" is drawing its own number. "a0" is told the number the movement took,
// sends nothing and leaves the counter and the movement as "12" left them.
TEST_F(EmissaoNFe, MovimentoNumeradoEmOutraEstacaoNaoGanhaSegundaNota) {
  const QString numero = QStringLiteral("VN-00005011");
  venda(numero);
  auto f = abre(numero);
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString contador = p.valor("select NumNotaFiscalEletronica from contador");
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update venda set nf=")); },
      [&] {
        estacoes.B.executa(QStringLiteral("update venda set nf='000777',modelo='55',tiponota='E' where numero='%1'")
                               .arg(numero));
      });
  aut->limpaRequisicoes();
  EXPECT_FALSE(f->CriarEnviar(RemetenteNFe::CriarEnviar));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.roteiro.textos().last(),
            QStringLiteral("ana, o movimento [") + numero +
                QStringLiteral("] recebeu a nota fiscal [000777] em outra estação enquanto esta a montava: nada foi "
                               "numerado nem enviado aqui, abra o movimento de novo"))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), "000777");
  EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from recpag where documento='%1-F01'").arg(numero)), "");
  EXPECT_EQ(p.valor("select NumNotaFiscalEletronica from contador"), contador);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
}

// "12" switches the movement to another company, renames its company (the
// rename carrying the movement, its items and receivables) or deletes it while
// "a0" is drawing the note's number. "a0" is told where the movement is now
// (or that it is gone), sends nothing, leaves the counter as it stood and the
// movement and its receivables without a note: the movement took a note of a
// company that no longer held it (its receivables none), and a deleted one was
// told it "recebeu a nota fiscal []".
TEST_F(EmissaoNFe, MovimentoTrocadoDeEmpresaOuExcluidoEmOutraEstacaoNaoGanhaNota) {
  const struct {
    const char *Numero, *Caso;
    QStringList DeB;
    const char* Texto;  // after "ana, o movimento [numero]"
  } casos[] = {
      {"VN-00005021", "trocado",
       {"update venda set empresa='FILIAL' where numero='VN-00005021'",
        "update vendadet set empresa='FILIAL' where numero='VN-00005021'",
        "update recpag set empresa='FILIAL' where documento like 'VN-00005021%'"},
       " não está mais na empresa [LOJA] (agora [VN-00005021] na empresa [FILIAL]): foi trocado de empresa"},
      {"VN-00005022", "empresa renomeada",
       {"update empresa set descricao='LOJA NOVA' where descricao='LOJA'",
        "update venda set empresa='LOJA NOVA' where empresa='LOJA'",
        "update vendadet set empresa='LOJA NOVA' where empresa='LOJA'",
        "update recpag set empresa='LOJA NOVA' where empresa='LOJA'"},
       " não está mais na empresa [LOJA] (agora [VN-00005022] na empresa [LOJA NOVA]): foi trocado de empresa"},
      {"VN-00005023", "excluido",
       {"delete from vendadet where numero='VN-00005023'", "delete from venda where numero='VN-00005023'"},
       " foi excluído"},
  };
  kvtest::DuasEstacoes estacoes(p.amb);
  // LOJA back where the rename took it.
  const auto voltaALoja = [this] {
    for (const char* t : {"venda", "vendadet", "recpag"})
      p.executa(QStringLiteral("update %1 set empresa='LOJA' where empresa='LOJA NOVA'").arg(QString::fromLatin1(t)));
    p.executa("update empresa set descricao='LOJA' where descricao='LOJA NOVA'");
  };
  const auto volta = qScopeGuard(voltaALoja);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    voltaALoja();
    const QString numero = QString::fromLatin1(c.Numero);
    venda(numero);
    auto f = abre(numero);
    const QString contador = p.valor("select NumNotaFiscalEletronica from contador");
    kvtest::AntesDoComando outra(
        [](const QString& sql) { return sql.startsWith(QLatin1String("update venda set nf=")); },
        [&] {
          for (const QString& sql : c.DeB) estacoes.B.executa(sql);
        });
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    EXPECT_FALSE(f->CriarEnviar(RemetenteNFe::CriarEnviar));
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(p.roteiro.textos().value(p.roteiro.textos().size() - 1),
              QStringLiteral("ana, o movimento [") + numero + u']' + QString::fromUtf8(c.Texto) +
                  QStringLiteral(" em outra estação enquanto esta a montava: nada foi numerado nem enviado aqui, abra "
                                 "o movimento de novo"))
        << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
    EXPECT_EQ(p.valor(QStringLiteral("select concat('[',coalesce(nf,''),']') from venda where numero='%1'").arg(numero)),
              QString(c.Caso == std::string("excluido") ? "" : "[]"));
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from recpag where documento='%1-F01'").arg(numero)), "");
    EXPECT_EQ(p.valor("select NumNotaFiscalEletronica from contador"), contador);
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  }
}

// A note left pending being sent again at two workstations: "12" has it
// authorised while "a0" is about to make its row pending with its own send.
// "a0" is told, sends nothing and leaves the authorised row as it is.
TEST_F(EmissaoNFe, NotaAutorizadaEmOutraEstacaoNaoVoltaAPendente) {
  const QString numero = QStringLiteral("VN-00005012");
  emitida(numero);
  const QString autorizada = p.valor(QStringLiteral("select concat(danfe,'|',notafiscal) from danfe where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero='%1'").arg(numero));
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update danfe set empresa=")); },
      [&] {
        estacoes.B.executa(
            QStringLiteral("update danfe set autorizacao='Autorizado' where numero='%1'").arg(numero));
      });
  auto g = abre(numero);
  aut->limpaRequisicoes();
  EXPECT_FALSE(g->CriarEnviar(RemetenteNFe::CriarEnviar));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("] está autorizada por outra estação enquanto "
                                                                     "esta a enviava: nada foi enviado aqui")))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select concat(danfe,'|',notafiscal,'|',autorizacao) from danfe where numero='%1'")
                        .arg(numero)),
            autorizada + QStringLiteral("|Autorizado"));
}

// While the authority answers "a0"'s send, "12" queries the note, finds it
// authorised and cancels it: "a0" is told and writes nothing of its answer, so
// the register keeps the note cancelled instead of showing it authorised again.
TEST_F(EmissaoNFe, NotaCanceladaEmOutraEstacaoDuranteOEnvioFicaCancelada) {
  const QString numero = QStringLiteral("VN-00005013");
  venda(numero);
  auto f = abre(numero);
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) {
        return sql.contains(QLatin1String("set emissao=")) ||
               sql.startsWith(QLatin1String("select autorizacao from danfe where recno=:recno for update"));
      },
      [&] {
        estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Cancelada' where numero='%1'").arg(numero));
      });
  EXPECT_FALSE(f->CriarEnviar(RemetenteNFe::CriarEnviar));
  EXPECT_TRUE(outra.disparou());
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("] foi cancelada em outra estação enquanto a "
                                                                     "Sefaz respondia: a situação [Autorizado] da "
                                                                     "resposta não foi gravada !!!")))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Cancelada");
  EXPECT_EQ(p.valor(QStringLiteral("select emissao is null from venda where numero='%1'").arg(numero)), "1");
}

// The batch still in processing, "a0"'s send asks the authority about its note;
// meanwhile "12" queries it, finds it authorised and cancels it. "a0"'s query
// keeps the cancellation and so does the record of the note that follows it:
// "a0" is told and the register keeps the note cancelled.
TEST_F(EmissaoNFe, NotaCanceladaEmOutraEstacaoDuranteAConsultaDoEnvioFicaCancelada) {
  const QString numero = QStringLiteral("VN-00005015");
  venda(numero);
  auto f = abre(numero);
  f->Config.Tentativas = QStringLiteral("1");
  f->LerConfiguracao();
  kvtest::DuasEstacoes estacoes(p.amb);
  bool cancelou = false;
  aut->defineConsultasEmProcessamento(50);
  aut->defineAntesDeResponder([&](const QString& servico) {
    if (servico != u"NFeConsultaProtocolo4" || cancelou) return;
    cancelou = true;
    estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Cancelada' where numero='%1'").arg(numero));
  });
  const bool enviou = f->CriarEnviar(RemetenteNFe::CriarEnviar);
  aut->defineAntesDeResponder({});
  aut->defineConsultasEmProcessamento(0);
  EXPECT_FALSE(enviou);
  EXPECT_TRUE(cancelou);
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("] foi cancelada em outra estação enquanto a "
                                                                     "Sefaz respondia: a situação [Autorizado] da "
                                                                     "resposta não foi gravada !!!")))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero='%1'").arg(numero)),
            "Cancelada");
}

// A note issued on the FS-DA form, sent later through the contingency sending
// at "a0"; while the authority answers, "12" queries it, finds it authorised
// and cancels it: "a0" is told the answer was not written, the send is no
// success and the register keeps the note cancelled.
TEST_F(EmissaoNFe, ContingenciaCanceladaEmOutraEstacaoDuranteOEnvioFicaCancelada) {
  const QString numero = QStringLiteral("VN-00005016");
  auto f = fsdaNaLista(numero);
  ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "FSDA")
      << s(p.roteiro.textos().join(u'\n'));
  p.roteiro.limpa();
  EXPECT_FALSE(enviaComOutraEstacao(*f, numero, QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("Cancelada")));
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(
      QStringLiteral("] do movimento [%1] foi cancelada em outra estação enquanto a Sefaz respondia: a situação "
                     "[Autorizado] da resposta não foi gravada !!!")
          .arg(numero)))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero='%1'").arg(numero)),
            "Cancelada");
}

// A note issued on the FS-DA form, listed at "a0" as FS-DA; while "a0" asks the
// authority's status before sending it, "12" sends it and stores it
// authorised: "a0" reads the row again, says the note is not pending and sends
// nothing.
TEST_F(EmissaoNFe, ContingenciaEnviadaEmOutraEstacaoNaoEnviaDeNovo) {
  const QString numero = QStringLiteral("VN-00005017");
  auto f = fsdaNaLista(numero);  // its issue checked FS-DA
  p.roteiro.limpa();
  aut->limpaRequisicoes();
  EXPECT_FALSE(enviaComOutraEstacao(*f, numero, QStringLiteral("NFeStatusServico4"), QStringLiteral("Autorizado")));
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, esta nota não está pendente de envio para Sefaz, as notas pendentes "
                                       "devem ter status (DPEC ou FSDA).")});
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero='%1'").arg(numero)),
            "Autorizado");
}

// The same note while "12" is sending it (it holds the note's send): "a0"
// reads it still FS-DA but sends nothing and says so; once "12" is done "a0"
// sends it.
TEST_F(EmissaoNFe, ContingenciaSendoEnviadaEmOutraEstacaoEspera) {
  const QString numero = QStringLiteral("VN-00005018");
  auto f = fsdaNaLista(numero);
  kvtest::DuasEstacoes estacoes(p.amb);
  TTravaRede outra(NomeTravaEnvioNFe(QStringLiteral("LOJA"), numero));
  ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  p.roteiro.limpa();
  aut->limpaRequisicoes();
  EXPECT_FALSE(f->EnviaContingencia());
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(
      QStringLiteral("do movimento [%1] está sendo enviada para a Sefaz em outra estação").arg(numero)))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "FSDA");
  outra.Libera();
  f = listadaEmFormaNormal(numero, numero);
  p.roteiro.limpa();
  EXPECT_TRUE(f->EnviaContingencia()) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_TRUE(outra.Toma(estacoes.B.Rede.get()));
}

// A sale whose note "12" is building and sending (it holds the movement's
// send): "a0"'s build in FS-DA issues nothing, draws no number and says so,
// where both read the note not yet issued and each printed an FS-DA DANFE of
// it; once "12" is done "a0" issues it.
TEST_F(EmissaoNFe, NotaSendoEmitidaEmOutraEstacaoNaoEmiteDeNovo) {
  const QString numero = QStringLiteral("VN-00005019");
  auto f = abertaEmFsda(numero);
  kvtest::DuasEstacoes estacoes(p.amb);
  TTravaRede outra(NomeTravaEnvioNFe(QStringLiteral("LOJA"), numero));
  ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  p.roteiro.limpa();
  EXPECT_FALSE(f->CriarEnviar(RemetenteNFe::CriarEnviar));
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, a nota fiscal do movimento [%1] está sendo enviada para a Sefaz em outra "
                                       "estação: aguarde o fim do envio e confira a situação dela !!!")
                            .arg(numero)});
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from venda where numero='%1'").arg(numero)), "");
  outra.Libera();
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // the contingency's own question
  f->CriarEnviar(RemetenteNFe::CriarEnviar);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "FSDA")
      << s(p.roteiro.textos().join(u'\n'));
  p.executa("update configfiscal set nfeformaemissao=0");
}

// A pending note's row written again with nothing changed (the same note
// sent again here) is no settlement by another workstation: the send goes on.
TEST_F(EmissaoNFe, NotaPendenteGravadaDeNovoSemMudancaSegue) {
  const QString numero = QStringLiteral("VN-00005013");
  emitida(numero);
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero='%1'").arg(numero));
  auto g = abre(numero);
  // The key of the note being sent, as the send sets it before the row is written.
  g->Envio.Chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numero));
  p.roteiro.limpa();
  EXPECT_TRUE(g->GravaDanfePendente());
  EXPECT_TRUE(g->GravaDanfePendente());
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)),
            QStringLiteral("Pendente Autorização"));
}

// The authority's scripted answers to the send.
// The exchange's key, error and duplicity mark are the flow's own: what the
// program holds in its slots at the time (another screen's send) changes neither
// the pending row's key nor the error told.
TEST_F(EmissaoNFe, EnvioUsaAChaveEOErroDoProprioFluxo) {
  const QString numero = QStringLiteral("VN-00005014");
  emitida(numero);
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero='%1'").arg(numero));
  const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numero));
  auto g = abre(numero);
  kvtest::ProgramaAoContrario contrario;
  const auto volta = qScopeGuard([] {
    Variaveis->NumeroDanfeZ.SetText(QString());
    Variaveis->NfeErroZ.clear();
    Variaveis->NfeDuplicidadeZ.SetText(QString());
  });
  Variaveis->NumeroDanfeZ.SetText(QStringLiteral("35990199999999999999550010000099991999999999"));
  Variaveis->NfeErroZ = QStringList{QStringLiteral("erro de outra tela")};
  Variaveis->NfeDuplicidadeZ.SetText(QStringLiteral("S"));
  g->Envio.Chave = chave.left(2) + u'.' + chave.mid(2);
  p.roteiro.limpa();
  EXPECT_TRUE(g->GravaDanfePendente());
  EXPECT_EQ(p.valor(QStringLiteral("select danfe from danfe where numero='%1'").arg(numero)),
            chave + QStringLiteral("-nfe"));
  g->MostraErroNfe();
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  g->Envio.Erro = QStringList{QStringLiteral("539 - Duplicidade de NF-e")};
  g->MostraErroNfe();
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().at(0).contains(QLatin1String("539 - Duplicidade de NF-e")))
      << s(p.roteiro.textos().join(u'\n'));
}

TEST_F(EmissaoNFe, RespostasProgramadasDaAutoridade) {
  struct Caso {
    const char* nome;
    int cStat;
    const char* motivo;
    const char* respostas;  // the answers to the messages in order, "," between
    const char* autorizacao;
    const char* movimento;  // the sale's state: "mantida", "apagada", "intacta"
  } casos[] = {
      {"CFOP de devolução", 999, "Rejeição: CFOP de devolução 100245", "NAO", "Pendente Autorização", "intacta"},
      {"denegada mantida", 110, "Uso Denegado", "OK,SIM", "Denegada", "mantida"},
      {"denegada apagada", 301, "Uso Denegado: Irregularidade fiscal do emitente", "OK,NAO", "Denegada", "apagada"},
  };
  int n = 5100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString numero = QStringLiteral("VN-0000%1").arg(++n);
    venda(numero);
    auto f = abre(numero);
    aut->programaAutorizacao(c.cStat, QString::fromUtf8(c.motivo));
    for (const QString& r : QString::fromUtf8(c.respostas).split(u',')) p.roteiro.responde(r);
    f->CriarEnviar(RemetenteNFe::CriarEnviar);
    const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1'").arg(numero));
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero in ('%1','%2')").arg(numero, cv)),
              QString::fromUtf8(c.autorizacao))
        << s(p.roteiro.textos().join(u'\n'));
    const QString mov = QString::fromUtf8(c.movimento);
    if (mov == u"intacta") {
      EXPECT_TRUE(cv.isEmpty());
      EXPECT_EQ(f->Doc.Finalidade, FinalidadeNFe::Normal);
    } else {
      EXPECT_TRUE(cv.startsWith(QLatin1String("CV"))) << s(cv) << s(p.roteiro.textos().join(u'\n'));
      EXPECT_EQ(p.valor(QStringLiteral("select tipo from venda where numero='%1'").arg(cv)), "C");
      const QString novo = p.valor(QStringLiteral("select numero from venda where numero like 'VN%' and numero<>'%1' "
                                                  "and recno>(select recno from venda where numero='%2')")
                                       .arg(numero, cv));
      if (mov == u"mantida") {
        EXPECT_FALSE(novo.isEmpty());
        EXPECT_EQ(p.valor(QStringLiteral("select documento from recpag where documento like '%1%'").arg(novo)),
                  novo + QStringLiteral("-F01"));
        EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(novo)), "");
      } else {
        EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), "0");
      }
    }
    p.roteiro.limpa();
  }
  // The question of the return purpose was asked with the authority's text.
}

// A note the authority authorises out of time (150, "Autorizado o uso da NF-e,
// autorização fora de prazo") is authorised as a 100 is: its row is recorded
// authorised, the movement stamped and the DANFE printed, where the send told
// the motive as a warning and left the note pending, unstamped and unprinted.
TEST_F(EmissaoNFe, NotaAutorizadaForaDePrazoTratadaComoAutorizada) {
  const QString numero = QStringLiteral("VN-00005111");
  venda(numero);
  auto f = abre(numero);
  aut->programaAutorizacao(150, QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo"));
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_EQ(p.valor(QStringLiteral("select concat(tiponota,'|',emissao is not null) from venda where numero='%1'")
                        .arg(numero)),
            "E|1");
  const QString xml = p.valor(QStringLiteral("select xmlx from danfe where numero='%1'").arg(numero));
  EXPECT_TRUE(xml.contains(QLatin1String("<cStat>150</cStat>"))) << s(xml.left(300));
  EXPECT_EQ(pdf_->trabalhos().size(), 1);
}

// The note authorised out of time leaves its ICMS in the movement and its item,
// as one authorised in time does: a substitution typed by hand on a Simples
// Nacional item stays, where the movement kept the till's reckoning of none.
TEST_F(EmissaoNFe, IcmsDaNotaAutorizadaForaDePrazoFicaNoMovimento) {
  const QString numero = QStringLiteral("VN-00005112");
  const auto volta = simplesNacional();
  vendaComSubstituicaoDigitada(numero);
  auto f = abre(numero);
  aut->programaAutorizacao(150, QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo"));
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  for (const char* tabela : {"vendadet", "venda"})
    EXPECT_EQ(p.valor(QStringLiteral("select concat(cast(ValorBCIcmsST as decimal(15,2)),'|',cast(ValorIcmsST as "
                                     "decimal(15,2))) from %1 where numero='%2'")
                          .arg(QLatin1String(tabela), numero)),
              "28.00|5.04")
        << tabela;
}

TEST_F(EmissaoNFe, LotePendenteResolvidoPelaConsulta) {
  const QString numero = QStringLiteral("VN-00005201");
  venda(numero);
  auto f = abre(numero);
  f->Config.Tentativas = QStringLiteral("1");
  f->LerConfiguracao();
  aut->defineConsultasEmProcessamento(50);
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  aut->defineConsultasEmProcessamento(0);
  EXPECT_GE(pedidos(QStringLiteral("NFeConsultaProtocolo4")), 1);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado")
      << s(p.roteiro.textos().join(u'\n'));
}

TEST_F(EmissaoNFe, FormasDeContingencia) {
  struct Caso {
    int forma;
    bool envia;
    const char* autorizacao;
  } casos[] = {{4, false, "FSDA"}, {3, false, "DPEC"}, {6, true, "SVCRS"}, {5, true, "SVCAN"}};
  int n = 5300;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    const QString numero = QStringLiteral("VN-0000%1").arg(++n);
    venda(numero);
    auto f = abre(numero);
    p.executa(QStringLiteral("update configfiscal set nfeformaemissao=%1,nfemotivocontingencia='Sem acesso a "
                             "internet no momento',nfedatahoracontingencia=now()")
                  .arg(c.forma));
    f = abre(numero);
    f->Estado.FormaEmissao = c.forma;
    f->LerConfiguracao();
    aut->limpaRequisicoes();
    p.roteiro.responde(QStringLiteral("SIM"));  // the contingency's own question
    f->CriarEnviar(RemetenteNFe::CriarEnviar);
    EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")) > 0, c.envia);
    // A virtual contingency's note goes marked as the one it is sent to.
    if (c.envia)
      for (const auto& r : aut->requisicoes())
        if (r.servico == u"NFeAutorizacao4")
          EXPECT_TRUE(r.mensagem.contains(QStringLiteral("<tpEmis>%1</tpEmis>").arg(c.forma + 1).toUtf8()))
              << r.mensagem.toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)),
              QString::fromUtf8(c.autorizacao))
        << s(p.roteiro.textos().join(u'\n'));
    if (c.forma == 4) {
      const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numero));
      EXPECT_TRUE(QFile::exists(pasta(QStringLiteral("\\nfe\\fsda\\") + chave + QStringLiteral("-nfe.xml"))));
      // Sent later through the contingency sending, in the normal form, from a
      // screen loaded on another movement: the chosen note's movement is loaded
      // first and its own row takes the answer.
      p.executa("update configfiscal set nfeformaemissao=0");
      const QString outro = QStringLiteral("VN-00005399");
      venda(outro);
      auto g = listadaEmFormaNormal(outro, numero);
      EXPECT_TRUE(g->EnviaContingencia()) << s(p.roteiro.textos().join(u'\n'));
      EXPECT_EQ(g->Numero, numero);
      EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
      EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(outro)), "0");
      // Kept with the notes sent at once, with the authority's protocol.
      QFile copia(pasta(QStringLiteral("\\nfe\\Backup\\") + chave + QStringLiteral("-nfe.xml")));
      EXPECT_TRUE(copia.open(QIODevice::ReadOnly) && copia.readAll().contains("<cStat>100</cStat>"));
    }
    p.executa("update configfiscal set nfeformaemissao=0");
    p.roteiro.limpa();
  }
}

// A note of model 55 among the NFC-e register's contingency rows: the focused
// send of the NFC-e screen sends it and prints the NF-e's own DANFE through the
// printer the NF-e library installs.
TEST_F(EmissaoNFe, EnvioFocadoDaContingenciaNFCeImprimeODanfeDaNFe) {
  const QString numero = QStringLiteral("VN-00005401");
  auto f = abertaEmFsda(numero);
  p.roteiro.responde(QStringLiteral("SIM"));
  f->CriarEnviar(RemetenteNFe::CriarEnviar);
  const QString estado = QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero);
  ASSERT_EQ(p.valor(estado), "FSDA") << s(p.roteiro.textos().join(u'\n'));
  const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numero));
  // As the NFC-e screen's list holds it, with the NF-e issue back to normal.
  p.executa(QStringLiteral("update danfe set tiponfcnfe='NFC' where numero='%1'").arg(numero));
  p.executa("update configfiscal set nfeformaemissao=0");
  p.roteiro.limpa();
  const int antes = pdf_->trabalhos().size();

  InstalaImpressaoDanfeNFeContingencia();
  nfcetela::FluxoNFCe c;
  c.Empresa = QStringLiteral("LOJA");
  nfcetela::EnviaContingenciaNota(c, QStringLiteral("LOJA"), numero, nfcetela::ChamadaContingencia::Focada);
  nfcetela::DefineImpressaoDanfeNFe({});
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(estado), "Autorizado");
  const QStringList jobs = pdf_->trabalhos();
  ASSERT_EQ(jobs.size(), antes + 1);
  const QString texto = kvtest::ImpressoraPdf::texto(jobs.back());
  EXPECT_TRUE(texto.contains(ChaveEmGrupos(chave))) << s(texto.left(3000));
  // The authority's protocol of this send.
  const QString nProt = p.valor(QStringLiteral("select xmlx from danfe where numero='%1'").arg(numero))
                            .section(QStringLiteral("<nProt>"), 1)
                            .section(u'<', 0, 0);
  ASSERT_FALSE(nProt.isEmpty());
  EXPECT_TRUE(texto.contains(nProt)) << s(texto.left(3000));
}

// The DANFE of a note of model 55 issued in FS-DA, printed by the NFC-e
// register's focused contingency send: it carries the note's contingency data (in
// digits under their own bar code), a row with a prior registration (DPEC) prints
// that registration where the protocol goes, and without the NF-e's printer the
// note is sent and recorded and the cashier told.
TEST_F(EmissaoNFe, EnvioFocadoImprimeNoDanfeDaNFeOsDadosDeContingenciaEORegistroDpec) {
  InstalaImpressaoDanfeNFeContingencia();
  struct Limpa {
    ~Limpa() { nfcetela::DefineImpressaoDanfeNFe({}); }
  } limpa;
  const struct {
    const char* numero;
    bool dpec, semImpressora;
  } casos[] = {{"VN-00005411", false, false}, {"VN-00005412", true, false}, {"VN-00005413", false, true}};
  for (const auto& caso : casos) {
    const QString numero = QLatin1String(caso.numero);
    SCOPED_TRACE(caso.numero);
    const QString xml = fsdaNoRegistroNFCe(numero);
    TKvNFe componente;
    ASSERT_TRUE(componente.NotasFiscais().LoadFromString(xml));
    const QString dados = componente.GerarChaveContingencia(componente.NotasFiscais().Items(0)->NFe);
    ASSERT_EQ(dados.size(), 36);
    if (caso.dpec)
      p.executa(QStringLiteral("update danfe set autorizacao='DPEC',nRegDPEC='135240000099999',DhRegDPEC='07/03/2024 "
                               "10:15:00' where numero='%1'")
                    .arg(numero));
    const int antes = pdf_->trabalhos().size();
    nfcetela::FluxoNFCe c;
    c.Empresa = QStringLiteral("LOJA");
    if (caso.semImpressora) {
      // Without the NF-e library's printer the note is still sent and recorded; the
      // cashier is told the DANFE was not printed.
      nfcetela::DefineImpressaoDanfeNFe({});
      p.roteiro.responde(QStringLiteral("OK"));
      nfcetela::EnviaContingenciaNota(c, QStringLiteral("LOJA"), numero, nfcetela::ChamadaContingencia::Focada);
      InstalaImpressaoDanfeNFeContingencia();
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{QStringLiteral("ana, nota enviada e registrada, mas o DANFE da NF-e não foi impresso: "
                                           "nenhuma impressão de DANFE da NF-e instalada")});
      EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
      EXPECT_EQ(pdf_->trabalhos().size(), antes);
      continue;
    }
    nfcetela::EnviaContingenciaNota(c, QStringLiteral("LOJA"), numero, nfcetela::ChamadaContingencia::Focada);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QStringList jobs = pdf_->trabalhos();
    ASSERT_EQ(jobs.size(), antes + 1);
    const QString texto = kvtest::ImpressoraPdf::texto(jobs.back());
    EXPECT_TRUE(texto.contains(ChaveEmGrupos(dados))) << s(texto.left(3000));
    if (caso.dpec) EXPECT_TRUE(texto.contains(QStringLiteral("135240000099999 07/03/2024 10:15:00"))) << s(texto.left(3000));
  }
}

// A note of model 55 among the NFC-e register's rows is cancelled by the NFC-e
// screen at the NF-e's services (the NFC-e's status service is out of reach here);
// the menu's copy always cancels as an NFC-e, so there the status goes unanswered.
TEST_F(EmissaoNFe, CancelamentoDaTelaNFCeDeUmaNotaModelo55UsaOsServicosDaNFe) {
  InstalaImpressaoDanfeNFeContingencia();
  // The services table with the NFC-e's status service out of reach.
  QStringList tabela;
  bool nfce = false;
  for (const QString& l : aut->tabelaServicos().split(QStringLiteral("\r\n"))) {
    if (l.startsWith(u'[')) nfce = l.startsWith(QLatin1String("[NFCe_"));
    tabela << (nfce && l.startsWith(QLatin1String("NfeStatusServico_"))
                   ? QStringLiteral("NfeStatusServico_4.00=https://127.0.0.1:9/ws/NFeStatusServico4")
                   : l);
  }
  const QString arquivo = p.amb.pasta() + QStringLiteral("/servicos-sem-status-nfce.ini");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tabela.join(QStringLiteral("\r\n")).toUtf8());
  }
  struct Limpa {
    QString servicos = ImplantacaoNFCe.ServicosNFCe;
    ~Limpa() {
      nfcetela::DefineImpressaoDanfeNFe({});
      ImplantacaoNFCe.ServicosNFCe = servicos;
    }
  } limpa;
  for (const bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "menu" : "tela");
    const QString numero = menu ? QStringLiteral("VN-00005422") : QStringLiteral("VN-00005421");
    fsdaNoRegistroNFCe(numero);
    nfcetela::FluxoNFCe c;
    c.Empresa = QStringLiteral("LOJA");
    nfcetela::EnviaContingenciaNota(c, QStringLiteral("LOJA"), numero, nfcetela::ChamadaContingencia::Focada);
    ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");

    ImplantacaoNFCe.ServicosNFCe = arquivo;
    nfcetela::PedidoCancelamento pedido;
    pedido.Empresa = QStringLiteral("LOJA");
    pedido.Numero = numero;
    pedido.Motivo = QStringLiteral("Cliente desistiu da compra");
    pedido.Apagar = true;
    pedido.Menu = menu;
    p.roteiro.limpa();
    if (menu) p.roteiro.responde(QStringLiteral("OK"));
    nfcetela::FluxoNFCe g;
    const nfcetela::ResultadoCancelamento r = nfcetela::CancelarNotaFiscalNFCe(g, pedido);
    EXPECT_EQ(r, menu ? nfcetela::ResultadoCancelamento::Rejeitado : nfcetela::ResultadoCancelamento::Cancelado)
        << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(KvNFCe().Configuracoes()->Geral()->ModeloDF(), moNFCe);
    ImplantacaoNFCe.ServicosNFCe = limpa.servicos;
  }
}

TEST_F(EmissaoNFe, PreviaGravaOXmlENadaMais) {
  const QString numero = QStringLiteral("VN-00005401");
  venda(numero);
  auto f = abre(numero);
  QFile::remove(pasta(QStringLiteral("\\xml_Previa.xml")));
  EXPECT_FALSE(f->CriarEnviar(RemetenteNFe::Visualizar));
  EXPECT_TRUE(QFile::exists(pasta(QStringLiteral("\\xml_Previa.xml"))));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
}

// The invoice's e-mail carries the slips of the receivables the workstation marked:
// after the send and again at the DANFE's print, "boletorel.pdf" beside the XML;
// nothing marked, no slip file.
TEST_F(EmissaoNFe, EmailDaNotaLevaOsBoletosMarcados) {
  const QString numero = QStringLiteral("VN-00005701");
  const QString marca = contaDeBoletos();
  venda(numero);
  p.executa(QStringLiteral("update recpag set formapagamento='BOLETO',clienteconta='SICREDI1' where documento='%1-F01'")
                .arg(numero));
  p.executa(QStringLiteral("delete from %1").arg(marca));
  p.executa(QStringLiteral("insert into %1 (marca) select recno from recpag where documento='%2-F01'").arg(marca, numero));
  const QString boletos = pasta(QStringLiteral("\\boletorel.pdf"));
  auto f = abre(numero);
  ASSERT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << s(p.roteiro.textos().join(u'\n'));
  QFile pdf(boletos);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  pdf.close();
  EXPECT_EQ(p.valor(QStringLiteral("select numerodocumento from recpag where documento='%1-F01'").arg(numero)), "42");
  // The print writes them again; without marks none goes.
  QFile::remove(boletos);
  p.roteiro.limpa();
  EXPECT_TRUE(f->ImprimirDanfe()) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(QFileInfo::exists(boletos));
  p.executa(QStringLiteral("delete from %1").arg(marca));
  EXPECT_TRUE(f->ImprimirDanfe());
  EXPECT_FALSE(QFileInfo::exists(boletos));
}

// The marks table also holds what other screens left marked (the accounts
// screen's cheque button leaves every listed row there): another customer's
// receivable, a payable, a received entry and a receivable of another sale of
// the same customer. The note's e-mail takes only its own sale's open
// receivable: the others get no slip and no own number (the payable keeps its
// bill number), and with none of its own marked no slip goes and nothing is said.
TEST_F(EmissaoNFe, EmailDaNotaSoLevaOsBoletosDaPropriaNota) {
  const QString numero = QStringLiteral("VN-00005801");
  const QString marca = contaDeBoletos();
  const QString boletos = pasta(QStringLiteral("\\boletorel.pdf"));
  const QString tempboleto =
      QStringLiteral("%1tmp.%2")
          .arg(p.amb.banco(), SessaoFinanceiroDoPrograma(SessaoDoPrograma()).TabelaMaquina(QStringLiteral("tempboleto")));
  venda(numero);
  p.executa(QStringLiteral("update recpag set formapagamento='BOLETO',clienteconta='SICREDI1' where documento='%1-F01'")
                .arg(numero));
  p.executa("insert into recpag (empresa,documento,cliente,formapagamento,clienteconta,numerodocumento,valorprevisto,"
            "datavencimento,datadocumento,tipo,tipolancamento) values "
            "('LOJA','VN-00009001-F01','MARIA','BOLETO','SICREDI1','',50,curdate(),curdate(),'2','NORMAL'),"
            "('LOJA','NF-7788','DISTRIBUIDORA X','BOLETO','SICREDI1','NF 77',80,curdate(),curdate(),'1','NORMAL'),"
            "('LOJA','VN-00005801-F02','ANA','BOLETO','SICREDI1','',5,curdate(),curdate(),'4','NORMAL'),"
            "('LOJA','VN-00005802-F01','ANA','BOLETO','SICREDI1','',30,curdate(),curdate(),'2','NORMAL')");
  const QString outros = QStringLiteral("'VN-00009001-F01','NF-7788','VN-00005801-F02','VN-00005802-F01'");
  const auto numeros = [&] {
    return p.linhas(QStringLiteral("select concat(documento,'=',coalesce(numerodocumento,'')) from recpag where "
                                   "documento in (%1) order by documento").arg(outros));
  };
  const QStringList antes = numeros();
  auto f = abre(numero);
  // At the send with the note's own receivable marked too, then at the DANFE's
  // print with only the others marked.
  const struct {
    bool propria;
    QStringList naTabela;
  } casos[] = {{true, {numero + QStringLiteral("-F01")}}, {false, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.propria);
    p.executa(QStringLiteral("delete from %1").arg(marca));
    p.executa(QStringLiteral("insert into %1 (marca) select recno from recpag where documento in (%2)")
                  .arg(marca, outros + (c.propria ? QStringLiteral(",'%1-F01'").arg(numero) : QString())));
    QFile::remove(boletos);
    p.roteiro.limpa();
    EXPECT_TRUE(c.propria ? f->CriarEnviar(RemetenteNFe::CriarEnviar) : f->ImprimirDanfe())
        << s(p.roteiro.textos().join(u'\n'));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(QFileInfo::exists(boletos), c.propria);
    EXPECT_EQ(p.linhas(QStringLiteral("select documento from %1 order by documento").arg(tempboleto)), c.naTabela);
    EXPECT_EQ(numeros(), antes);
  }
  EXPECT_EQ(p.valor(QStringLiteral("select numerodocumento from recpag where documento='%1-F01'").arg(numero)), "42");
}

TEST_F(EmissaoNFe, ImpressaoExportacaoEEmail) {
  const QString numero = QStringLiteral("VN-00005501");
  auto f = emitida(numero);
  // A note not authorised asks first; declined, nothing prints.
  const int antes = pdf_->trabalhos().size();
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero='%1'").arg(numero));
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(f->ImprimirDanfe());
  EXPECT_EQ(pdf_->trabalhos().size(), antes);
  // A DPEC note prints at once with its registration as the protocol.
  p.executa(QStringLiteral("update danfe set autorizacao='DPEC',nregdpec='351234567890',dhregdpec='2026-12-01 "
                           "10:00:00' where numero='%1'")
                .arg(numero));
  EXPECT_TRUE(f->ImprimirDanfe()) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(f->DanfeNFe().UltimasPaginas.Listagem().contains(QLatin1String("351234567890")));
  // The landscape DANFE when the company's settings ask for it.
  f->Estado.TipoDanfe = 1;
  EXPECT_TRUE(f->ImprimirDanfe());
  ASSERT_FALSE(f->DanfeNFe().UltimasPaginas.Vazia());
  EXPECT_GT(f->DanfeNFe().UltimasPaginas.Lista[0].Largura, f->DanfeNFe().UltimasPaginas.Lista[0].Altura);
  f->Estado.TipoDanfe = 0;
  // A stored XML that is no note: the user who asked to print is told, nothing prints.
  const QString guardado = p.valor(QStringLiteral("select xmlx from danfe where numero='%1'").arg(numero));
  const int impressos = pdf_->trabalhos().size();
  p.executa(QStringLiteral("update danfe set xmlx='<html>sem nota</html>',autorizacao='Pendente Autorização' "
                           "where numero='%1'")
                .arg(numero));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // print it all the same
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(f->ImprimirDanfe());
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("o DANFE não foi impresso")))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(pdf_->trabalhos().size(), impressos);
  p.executa(QStringLiteral("update danfe set xmlx=%1,autorizacao='DPEC' where numero='%2'")
                .arg(sqltexto::q(guardado), numero));
  // With KV_CAPTURA_TELAS set, the DANFEs printed, to look at.
  if (const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS"); !pasta.isEmpty())
    for (const QString& j : pdf_->trabalhos()) QFile::copy(j, pasta + u'/' + QFileInfo(j).fileName());
  // Export: three rows, one without a key; the cancelled one as its event XML.
  p.executa(QStringLiteral("update danfe set autorizacao='Cancelada',xmlx_cancelado='<evento>cancelada</evento>' "
                           "where numero='%1'")
                .arg(numero));
  p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,danfe,xmlx,tiponfcnfe,autorizacao) values "
                           "('LOJA','%1','00000777','','<x/>','NFE','Autorizado'),('LOJA','%1','00000778',"
                           "'35000000000000000000550010000007781000007780-nfe','<y/>','NFE','Autorizado')")
                .arg(numero));
  f->ListaDocumento();
  ASSERT_EQ(f->Lista.Quantidade(), 3);
  QDir(pasta(QStringLiteral("\\xml\\contabilidade"))).removeRecursively();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(f->ExportarXml(), 2);
  const QDir d(pasta(QStringLiteral("\\xml\\contabilidade")));
  EXPECT_EQ(d.entryList({QStringLiteral("*.xml")}).size(), 2);
  const QString chave = p.valor(QStringLiteral("select danfe from danfe where numero='%1' and autorizacao='Cancelada'")
                                    .arg(numero));
  QFile c(d.filePath(chave + QStringLiteral(".xml")));
  ASSERT_TRUE(c.open(QIODevice::ReadOnly));
  EXPECT_EQ(c.readAll(), "<evento>cancelada</evento>");
}

// The screen's XML export gives no file to a listed note with no XML stored:
// an empty file would pass for the note's and replace the one an earlier
// export wrote. The note is named to the user; with no file written the export
// is told as a failure, not as done.
TEST_F(EmissaoNFe, ExportacaoDaListaNomeiaNotasSemXml) {
  const QString numero = QStringLiteral("VN-00005801");
  auto f = emitida(numero);
  const QString chave = QStringLiteral("35000000000000000000550010000007791000007790-nfe");
  p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,danfe,xmlx,tiponfcnfe,autorizacao) values "
                           "('LOJA','%1','00000779','%2','','NFE','Autorizado')")
                .arg(numero, chave));
  f->ListaDocumento();
  ASSERT_EQ(f->Lista.Quantidade(), 2);
  QDir d(pasta(QStringLiteral("\\xml\\contabilidade")));
  d.removeRecursively();
  QDir().mkpath(d.path());
  // The file an earlier export wrote for it stays as it was.
  const QString anterior = d.filePath(chave + QStringLiteral(".xml"));
  {
    QFile a(anterior);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("<nota anterior/>");
  }
  const QString aviso = QStringLiteral("A nota 00000779 não tem o XML gravado e não foi exportada: gere o XML dela e "
                                       "exporte de novo !");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(f->ExportarXml(), 1);
  EXPECT_EQ(d.entryList({QStringLiteral("*.xml")}).size(), 2);
  QFile a(anterior);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), "<nota anterior/>");
  EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(aviso)) << s(p.roteiro.ultima().texto);
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Atenção"));
  // None stored: nothing exported, and not told as done.
  p.executa(QStringLiteral("update danfe set xmlx='' where numero='%1'").arg(numero));
  d.removeRecursively();
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(f->ExportarXml(), 0);
  EXPECT_TRUE(d.entryList({QStringLiteral("*.xml")}).isEmpty());
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ana, nada foi exportado.\r\n\r\nAs notas ")))
      << s(p.roteiro.ultima().texto);
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
}

// The note the screen prints is its movement's company's NF-e, also when the
// loaded document leaves the company blank: another company's note of the same
// number, or the NFC-e the movement had before (listed first), is not this one.
TEST_F(EmissaoNFe, NotaDoMovimentoNaEmpresaDele) {
  const QString numero = QStringLiteral("VN-00005701");
  auto f = emitida(numero);
  const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update danfe set recno=recno+1000 where numero='%1'").arg(numero));
  f->Doc.EdtEmpresa.clear();
  EXPECT_EQ(f->EmpresaDaNota(), QStringLiteral("LOJA"));
  for (const char* outra : {"'FILIAL','%1','00000999','','<html>outra</html>','NFE','Pendente Autorização'",
                            "'LOJA','%1','00000009','29240100000000000000650010000000091000000099-nfe',"
                            "'<html>nfce</html>','NFC','Cancelada'"}) {
    SCOPED_TRACE(outra);
    p.executa("delete from danfe where recno=1");
    p.executa(QStringLiteral("insert into danfe (recno,empresa,numero,notafiscal,danfe,xmlx,tiponfcnfe,autorizacao) "
                             "values (1,") +
              QString::fromUtf8(outra).arg(numero) + u')');
    p.roteiro.limpa();
    EXPECT_TRUE(f->ImprimirDanfe()) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_TRUE(f->DanfeNFe().UltimasPaginas.Listagem().remove(u' ').contains(chave));
  }
}

// The authorised note of an internal exit stamps its paired entry: the one of
// the company the exit names, never another company's entry of the same
// numbers (transfers there and back); one written before the exit named its
// pair's company, by the company its observation gives or, when it gives
// none (the stock transfer window's), the only other company's.
TEST_F(EmissaoNFe, SaidaInternaMarcaSuaEntradaPareada) {
  p.executa("insert into empresa (descricao,siglaestado) select 'FILIAL',siglaestado from empresa where "
            "descricao='LOJA'");
  const struct {
    const char* Caso;
    const char* EmpresaPar;   // written on the exit and its entry ("" none)
    const char* Observacao;   // the exit's
    const char* Engodo;       // a company holding an entry of the same numbers ("" none)
    const char* EngodoPar;    // the company that decoy names as its exit's
  } casos[] = {
      {"com a empresa do par", "FILIAL", "Transferido Para [EI-00005801] em 20/12/2026", "LOJA", "FILIAL"},
      {"antes, sem empresa", "", "Transferido Para [EI-00005802] em 20/12/2026", "", ""},
      {"antes, empresa na observação", "", "Transferido Para [FILIAL EI-00005803] em 20/12/2026", "OUTRA", ""},
  };
  int k = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    const QString si = QStringLiteral("SI-0000580%1").arg(++k), ei = QStringLiteral("EI-0000580%1").arg(k);
    const QString par = QString::fromLatin1(c.EmpresaPar);
    venda(si);
    p.executa(QStringLiteral("update venda set tipo='5',placa='%1',empresapar=%2,observacao='%3' where numero='%4'")
                  .arg(ei, par.isEmpty() ? QStringLiteral("null") : u'\'' + par + u'\'', QString::fromUtf8(c.Observacao),
                       si));
    const auto entrada = [&](const QString& Empresa, const QString& EmpresaPar) {
      p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa,empresapar) values "
                               "('%1','%2','4','ANA',20,curdate(),'%3',%4)")
                    .arg(Empresa, ei, si,
                         EmpresaPar.isEmpty() ? QStringLiteral("null") : u'\'' + EmpresaPar + u'\''));
    };
    if (*c.Engodo) entrada(QString::fromLatin1(c.Engodo), QString::fromLatin1(c.EngodoPar));
    entrada(QStringLiteral("FILIAL"), par.isEmpty() ? QString() : QStringLiteral("LOJA"));
    auto f = abre(si);
    ASSERT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << s(p.roteiro.textos().join(u'\n'));
    p.roteiro.limpa();
    const QString nota = QString::number(
        p.valor(QStringLiteral("select nf from venda where numero='%1' and empresa='LOJA'").arg(si)).toInt());
    ASSERT_NE(nota, "0");
    QStringList esperado{QStringLiteral("FILIAL|") + nota + QStringLiteral("|1")};
    if (*c.Engodo) esperado << QString::fromLatin1(c.Engodo) + QStringLiteral("|0|0");
    esperado.sort();
    EXPECT_EQ(p.amb.linhas(QStringLiteral("select concat(empresa,'|',coalesce(nf,'')+0,'|',coalesce(danfe,'')<>'') "
                                          "from venda where numero='%1' order by empresa")
                               .arg(ei)),
              esperado);
  }
}

TEST_F(EmissaoNFe, EmailComOXmlChegaAoSorvedouro) {
  kvtest::SorvedouroSmtp smtp;
  ASSERT_TRUE(smtp.ativo());
  InstalaEnviadorEmail();
  const QString numero = QStringLiteral("VN-00005601");
  auto f = emitida(numero);
  p.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',"
                           "emailporta='%2',emailprotocolossl='Não usar'")
                .arg(EntreAspas(ProtegeTexto(QStringLiteral("s3gr3d0"), ArquivoChaveCredenciais())))
                .arg(smtp.porta()));
  // The NFC-e the movement had before (its first row) is not what is mailed.
  p.executa(QStringLiteral("update danfe set recno=recno+1000 where numero='%1'").arg(numero));
  p.executa(QStringLiteral("insert into danfe (recno,empresa,numero,notafiscal,danfe,xmlx,tiponfcnfe,autorizacao) "
                           "select 1,'LOJA','%1','00000009','29240100000000000000650010000000091000000099-nfe',xmlx,"
                           "'NFC','Cancelada' from danfe where numero='%1' and tiponfcnfe='NFE'")
                .arg(numero));
  f->Doc.EdtClienteEmail = QStringLiteral("ana@exemplo.com.br");
  EXPECT_TRUE(f->EnviaEmailNFe()) << s(p.roteiro.textos().join(u'\n'));
  // The screen opened on a movement without a note: the row chosen in the list
  // is the note that goes, to its own recipient.
  venda(QStringLiteral("VN-00005602"));
  auto outra = abre(QStringLiteral("VN-00005602"));
  outra->Filtro.Empresa = QStringLiteral("LOJA");
  ASSERT_TRUE(outra->Filtra());
  outra->Lista.Atual = -1;
  for (int i = 0; i < outra->Lista.Quantidade(); ++i)
    if (outra->Lista.Linha(i).Numero == numero) outra->Lista.Atual = i;
  ASSERT_GE(outra->Lista.Atual, 0);
  p.roteiro.limpa();
  EXPECT_TRUE(outra->EnviaEmailNFe()) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(outra->Doc.EdtNumeroDocumento, numero);
  DefineEnviadorEmail({});
  const auto m = smtp.mensagens();
  ASSERT_EQ(m.size(), 2);
  const QString xml =
      p.valor(QStringLiteral("select xmlx from danfe where numero='%1' and tiponfcnfe='NFE'").arg(numero));
  const QString chave =
      p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1' and tiponfcnfe='NFE'").arg(numero));
  QByteArray c = m[0].Conteudo;
  c.replace("=\r\n", "");
  EXPECT_TRUE(c.contains(("filename=\"" + chave + "-nfe.xml\"").toUtf8()));
  QByteArray escolhida = m[1].Conteudo;
  escolhida.replace("=\r\n", "");
  EXPECT_TRUE(escolhida.contains(("filename=\"" + chave + "-nfe.xml\"").toUtf8()));
  EXPECT_TRUE(c.contains(("Chave de acesso: [" + chave + "]").toUtf8()));
  QString prot;
  nfcetela::ExtractBetweenTags(xml, QStringLiteral("<nProt>"), QStringLiteral("</nProt>"), prot);
  EXPECT_TRUE(c.contains(("Protocolo: [" + prot + "]").toUtf8()));
}

TEST_F(EmissaoNFe, CartaDeCorrecao) {
  QString danfe;
  auto f = emitidaNaLista(QStringLiteral("VN-00005701"), &danfe);
  f->CartaCorrecao = QStringLiteral("12345678901234");  // 14: the page is opened
  EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Curta);
  EXPECT_EQ(f->PaginaPedida, "TsCartaCorrecao");
  f->CartaCorrecao = QStringLiteral("Peso bruto 12kg");  // 15: sent
  aut->limpaRequisicoes();
  EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Enviada) << s(p.roteiro.textos().join(u'\n'));
  const auto r = aut->requisicoes();
  ASSERT_FALSE(r.empty());
  EXPECT_TRUE(r.back().esquemaValido) << s(r.back().errosEsquema.join(u'\n'));
  EXPECT_TRUE(r.back().assinaturasValidas);
  const QString evento = arquivoTemp(p.amb.pasta(), QStringLiteral("cce.xml"), r.back().mensagem);
  EXPECT_EQ(kvtest::nfe::verificaAssinatura(evento, QStringLiteral("infEvento")), QString());
  EXPECT_EQ(p.valor(QStringLiteral("select nseqevento from danfecc where danfe='%1'").arg(danfe)), "1");
  EXPECT_EQ(f->CartasDaNota().value(0).value(2), "Enviada com sucesso");
  // The event registered is told in the green of a success, not as a warning.
  ASSERT_FALSE(p.roteiro.mensagens().empty());
  EXPECT_EQ(p.roteiro.ultima().titulo, "Carta de Correção");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clGreen) << s(p.roteiro.ultima().texto);
  // A date-time problem gives the advice.
  aut->programaEvento(578, QStringLiteral("Rejeição: Data/hora do evento maior que a data/hora atual"));
  p.roteiro.limpa();
  EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Falha);
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral(". Ajuste a data/hora do sistema.")));
  EXPECT_NE(p.roteiro.ultima().corFonte, clGreen);
  EXPECT_EQ(f->CartasDaNota().value(0).value(2), "Falha ao enviar");
  // With 19 letters the 20th is refused before anything is sent.
  p.executa(QStringLiteral("insert into danfecc (danfe,correcao,xmlresp,nseqevento) values ('%1','x','',19)").arg(danfe));
  aut->limpaRequisicoes();
  EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Limite);
  EXPECT_EQ(pedidos(QStringLiteral("NFeRecepcaoEvento4")), 0);
}

// A correction letter's sequence is stored, for the other workstations to see,
// before the letter reaches the authority: "12" reading the note's letters while
// "a0" waits for its answer finds the sequence "a0" sent, so a letter of "12"
// takes the next one, never the same.
TEST_F(EmissaoNFe, SequenciaDaCartaDeCorrecaoGuardadaAntesDoEnvio) {
  QString danfe;
  auto f = emitidaNaLista(QStringLiteral("VN-00005711"), &danfe);
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString maior =
      QStringLiteral("select coalesce(max(nseqevento),0) from danfecc where danfe='%1'").arg(danfe);
  QStringList vistos;
  aut->defineAntesDeResponder([&](const QString& servico) {
    if (servico == u"NFeRecepcaoEvento4") vistos << estacoes.B.valor(maior);
  });
  for (const char* carta : {"Peso bruto 12kg", "Peso liquido 10kg"}) {
    f->CartaCorrecao = QString::fromUtf8(carta);
    EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Enviada) << s(p.roteiro.textos().join(u'\n'));
  }
  aut->defineAntesDeResponder({});
  EXPECT_EQ(vistos, (QStringList{"1", "2"}));
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(concat(nseqevento,':',correcao) order by nseqevento) from "
                                   "danfecc where danfe='%1'")
                        .arg(danfe)),
            "1:Peso bruto 12kg,2:Peso liquido 10kg");
  // A send whose answer fails gives its sequence back.
  aut->defineAntesDeResponder([&](const QString& servico) {
    if (servico == u"NFeRecepcaoEvento4") aut->defineRespostaBruta("<falha/>", 500);
  });
  f->CartaCorrecao = QStringLiteral("Peso liquido 11kg");
  EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Falha);
  aut->defineAntesDeResponder({});
  aut->defineRespostaBruta(QByteArray());
  EXPECT_EQ(p.valor(maior), "2");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfecc where danfe='%1'").arg(danfe)), "2");
}

// The settlement of a cancelled note, kept or deleted, sale or service order.
TEST_F(EmissaoNFe, CancelamentoEAcertoDoMovimento) {
  struct Caso {
    const char* numero;
    bool manter;
  } casos[] = {{"VN-00005801", true}, {"VN-00005802", false}, {"OS-00005803", true}, {"OS-00005804", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    const QString numero = QString::fromLatin1(c.numero);
    auto f = emitida(numero);
    const QString tabela = TabelaDoMovimento(numero);
    // A sale took one unit of 0001 from FILIAL's stock at the till.
    const bool venda = tabela == u"venda";
    if (venda) {
      p.executa("delete from estoque where empresa='FILIAL'");
      p.executa("insert into estoque (empresa,codigo,descricao,saldo) values ('FILIAL','0001','Produto 0001',10)");
      kvtest::PlantaInternosDaVenda(p, "LOJA", numero, "FILIAL", "EI-" + numero.mid(3), "SI-" + numero.mid(3), "0001",
                                    1);
      kvtest::PlantaSeriaisDosInternos(p, "LOJA", "EI-" + numero.mid(3), "FILIAL", "SI-" + numero.mid(3), "0001");
    }
    const QStringList seriaisDosInternos = kvtest::SeriaisDosInternos(p);
    const QString saldo = p.valor(QStringLiteral("select coalesce(sum(saldo),0) from estoque where codigo='0001'"));
    // A serial sold with it.
    p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','" + numero + "','0001','S" +
              numero.right(4) + "')");
    // The customer gave a unit of 0001 back in the sale: its return, the stock it
    // brought in, and its till row.
    const QString devolucao = "DV-" + numero.mid(3);
    if (venda) kvtest::PlantaTrocaDaVenda(p, "LOJA", numero, devolucao, "0001", 1);
    // The customer paid part of it with his loyalty bonus, at the till a service
    // order as a sale.
    kvtest::PlantaBonusDaVenda(p, "LOJA", numero, tabela);
    // What was paid of it at the till, kept in its till row.
    p.executa("insert into caixa (NumeroCaixa,NumeroDocumento,Documento,FormaPagamento,Valor,Empresa,DataEmissao) "
              "values ('a0','PRODUTO','" + numero + "-F02','DINHEIRO',7,'LOJA',curdate())");
    const auto daDevolucao = [&] {
      return p.valor("select concat((select count(*) from venda where numero='" + devolucao +
                     "'),(select count(*) from vendadet where numero='" + devolucao +
                     "'),(select count(*) from caixa where documento='" + devolucao + "'))");
    };
    f->MotivoCancelamento = QStringLiteral("Cancelado a pe");  // 14 characters
    f->ManterNota = c.manter;
    f->ApagarNota = !c.manter;
    EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    aut->limpaRequisicoes();
    // A document whose number begins with this one's keeps its entries, deleted or renumbered alike.
    kvtest::PlantaVizinho(p, numero, QStringLiteral("LOJA"), QStringLiteral("ANA"));
    // Its instalment apportioned in the accounts screen (an order's while tied
    // to an order of the accounts screen, under that order's code): deleted, it
    // takes its shares along; renumbered, it keeps them; the neighbour keeps its own.
    const QString grupo = venda ? "RTA-" + numero.right(5) : "OS-7" + numero.right(7),
                  vizinho = "RTA-9" + numero.right(4);
    kvtest::RateiaEntrada(p, numero + "-F01", grupo);
    kvtest::RateiaEntrada(p, numero + "1-F01", vizinho);
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(kvtest::EstadoDoVizinho(p, numero), "2|1|");
    EXPECT_EQ(kvtest::ParcelasDoRateio(p, grupo), c.manter ? "2" : "0");
    EXPECT_EQ(kvtest::ParcelasDoRateio(p, vizinho), "2");
    kvtest::RemoveVizinho(p, numero);
    const auto r = aut->requisicoes();
    bool evento = false;
    for (const auto& q : r)
      if (q.servico == u"NFeRecepcaoEvento4") {
        evento = true;
        EXPECT_TRUE(q.esquemaValido) << s(q.errosEsquema.join(u'\n'));
        const QString a = arquivoTemp(p.amb.pasta(), QStringLiteral("canc.xml"), q.mensagem);
        EXPECT_EQ(kvtest::nfe::verificaAssinatura(a, QStringLiteral("infEvento")), QString());
      }
    EXPECT_TRUE(evento);
    const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
    ASSERT_TRUE(cv.startsWith(QLatin1String("CV"))) << s(cv);
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(cv)), "Cancelada");
    EXPECT_TRUE(p.valor(QStringLiteral("select xmlx_cancelado from danfe where numero='%1'").arg(cv))
                    .contains(QLatin1String("procEventoNFe")));
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from %1 where numero='%2'").arg(tabela, numero)), "0");
    if (c.manter) {
      const QString novo = p.valor(QStringLiteral("select max(numero) from %1 where numero like '%2%'")
                                       .arg(tabela, numero.left(2)));
      EXPECT_NE(novo, numero);
      EXPECT_EQ(p.valor(QStringLiteral("select nf from %1 where numero='%2'").arg(tabela, novo)), "");
      // Its serial goes on with it, a service order's as a sale's.
      EXPECT_EQ(p.valor("select numero from serievn where codigobarra='S" + numero.right(4) + "'"), novo);
      EXPECT_EQ(p.valor(QStringLiteral("select documento from recpag where documento like '%1%'").arg(novo)),
                novo + QStringLiteral("-F01"));
      // Its till row too: the note issued again for it states what was paid there.
      EXPECT_EQ(p.valor("select concat(count(documento='" + novo + "-F02' or null),'|',count(documento='" + numero +
                        "-F02' or null)) from caixa"),
                "1|0");
      // Its internal entry and exit name the kept sale, FILIAL's stock still given.
      if (venda) {
        EXPECT_EQ(kvtest::InternosQueNomeiam(p, novo),
                  (QStringList{"FILIAL SI-" + numero.mid(3) + ":1", "LOJA EI-" + numero.mid(3) + ":1"}));
        EXPECT_EQ(p.valor("select saldo+0e0 from estoque where codigo='0001' and empresa='FILIAL'"), "9");
        EXPECT_EQ(daDevolucao(), "111");
        EXPECT_EQ(p.valor("select placa from venda where numero='" + novo + "'"), devolucao);
        EXPECT_EQ(kvtest::SeriaisDosInternos(p), seriaisDosInternos);
      }
      // The bonus it spent names the kept movement.
      EXPECT_EQ(kvtest::BonusDoCliente(p), (QStringList{"6 " + novo, "5 " + novo, "3 VN-99999999"}));
    } else {
      // Its internal entry and exit go, FILIAL's stock back; its return goes
      // with the unit it brought in.
      if (venda) {
        EXPECT_EQ(kvtest::InternosQueNomeiam(p, numero), QStringList());
        EXPECT_EQ(daDevolucao(), "000");
        EXPECT_EQ(p.valor("select saldo+0e0 from estoque where codigo='0001' and empresa='FILIAL'"), "10");
        // And their serials: the exit's sold one back on hand in FILIAL, the
        // entry's out of LOJA's stock with its entry record.
        EXPECT_EQ(kvtest::SeriaisDosInternos(p),
                  (QStringList{"serie FILIAL CP-SERIAL S-SAIDA", "seriecp FILIAL CP-SERIAL S-SAIDA"}));
      }
      // The bonus it spent goes back to the customer, the other sale's use kept.
      EXPECT_EQ(kvtest::BonusDoCliente(p), (QStringList{"0 -", "0 -", "3 VN-99999999"}));
      EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%'").arg(numero)), "0");
      EXPECT_EQ(p.valor(QStringLiteral("select coalesce(sum(saldo),0) from estoque where codigo='0001'")).toDouble(),
                saldo.toDouble() + 2);
    }
    // Cancelling again meets the event already registered: goes on only after "SIM".
    p.roteiro.limpa();
  }
}

// A reversed service order's cancelled copy goes among the sales: its "CV"
// number is one no sale of the company holds yet, the counter behind a
// cancelled sale already stored passing over it.
TEST_F(EmissaoNFe, OrdemExcluidaNoCancelamentoTomaNumeroCanceladoQueNenhumaVendaTem) {
  const QString numero = QStringLiteral("OS-00005806");
  auto f = emitida(numero);
  SorteioNumero sorteio = SorteioDaSessao(f->Sessao());
  sorteio.Conexao = f->Rede();
  const QString ocupado = kvtest::PlantaCanceladoNoProximoNumero(p, sorteio, QStringLiteral("LOJA"));
  ASSERT_FALSE(ocupado.isEmpty());
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = false;
  f->ApagarNota = true;
  ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor("select count(*) from venda where numero='" + ocupado + "'"), "1");
  const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV-"))) << s(cv);
  EXPECT_NE(cv, ocupado);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(cv)), "Cancelada");
}

// The NF-e cancelled and its sale or service order not kept: the movement
// leaves its number, and the documents the note referred to (under that number
// and company) and its pickup and delivery places (under the header's row)
// go with it; another company's references of that number stay.
TEST_F(EmissaoNFe, MovimentoExcluidoNoCancelamentoLevaReferenciasELocais) {
  for (const char* n : {"VN-00005830", "OS-00005831"}) {
    const QString numero = QString::fromLatin1(n);
    SCOPED_TRACE(n);
    for (const char* t : {"nfeconhecimento", "enderecodanfe"}) p.executa(QString("delete from ") + t);
    auto f = emitida(numero);
    const QString tabela = numero.startsWith(u"OS") ? QStringLiteral("os") : QStringLiteral("venda");
    const QString recno = p.valor(QStringLiteral("select recno from %1 where numero='%2'").arg(tabela, numero));
    p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1'),"
                             "('%1','FILIAL','K2')")
                  .arg(numero));
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'%2',1)")
                  .arg(recno, tabela));
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    f->ManterNota = false;
    f->ApagarNota = true;
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(p.linhas("select concat(empresa,' ',numero) from nfeconhecimento"), QStringList{"FILIAL " + numero});
    EXPECT_EQ(p.valor("select count(*) from enderecodanfe"), "0");
  }
}

// The NF-e of a sale or service order whose delivery is scheduled, cancelled
// and the movement not kept, is refused before the event goes: its goods went
// back to stock while the driver still had them to deliver, under a number no
// movement held. The delivery deleted, the note is cancelled and the movement
// undone.
TEST_F(EmissaoNFe, MovimentoComEntregaNaoExcluidoNoCancelamento) {
  for (const char* n : {"VN-00005832", "OS-00005833"}) {
    const QString numero = QString::fromLatin1(n);
    SCOPED_TRACE(n);
    p.executa("delete from etentrega");
    auto f = emitida(numero);
    const QString tabela = numero.startsWith(u"OS") ? QStringLiteral("os") : QStringLiteral("venda");
    p.executa(QStringLiteral("insert into etentrega (empresa,numero) values ('LOJA','%1')").arg(numero));
    const auto estado = [&] {
      return p.valor(QStringLiteral("select concat_ws('|',(select count(*) from %1 where numero='%2'),(select "
                                    "count(*) from %1det where numero='%2'),(select group_concat(coalesce(autorizacao,'')) "
                                    "from danfe where numero='%2'))")
                         .arg(tabela, numero));
    };
    const QString antes = estado();
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    f->ManterNota = false;
    f->ApagarNota = true;
    p.roteiro.limpa();
    EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(
        QStringLiteral("não é possível cancelar o movimento [%1] pois existe entrega associada, será necessário "
                       "excluir a entrega primeiro !!!").arg(numero)))
        << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(estado(), antes);
    p.executa("delete from etentrega");
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from %1 where numero='%2'").arg(tabela, numero)), "0");
  }
}

// 12 scheduling the sale's delivery while the authority answers a0's event:
// the note is cancelled and the sale waits whole (told so); asked for again
// once the delivery is deleted, it is undone with no second event.
TEST_F(EmissaoNFe, EntregaAgendadaNoutraEstacaoDuranteOEventoSeguraOEstorno) {
  const QString numero = QStringLiteral("VN-00005834");
  kvtest::DuasEstacoes estacoes(p.amb);
  p.executa("delete from etentrega");
  auto f = emitida(numero);
  bool agendou = false;
  kvtest::AgendaEntregaDuranteOEvento(*aut, estacoes.B, numero, agendou);
  const auto movimento = [&] { return kvtest::VendaLinhasEEntradas(p, numero); };
  const QString antes = movimento();
  const QString nota = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(numero));
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = false;
  f->ApagarNota = true;
  p.roteiro.limpa();
  EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
  aut->defineAntesDeResponder({});
  ASSERT_TRUE(agendou);
  EXPECT_EQ(p.roteiro.textos().last(),
            QStringLiteral("ana, a nota fiscal [%1] foi cancelada, mas o movimento [%2] não foi estornado: existe "
                           "entrega associada, agendada em outra estação. Exclua primeiro a entrega, ou mantenha o "
                           "movimento, e cancele a nota novamente para concluir o movimento.")
                .arg(nota, numero))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(movimento(), antes);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Cancelada");
  p.executa("delete from etentrega");
  p.roteiro.limpa();
  aut->limpaRequisicoes();
  ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(pedidos(QStringLiteral("NFeRecepcaoEvento4")), 0);
  EXPECT_EQ(movimento(), "0#0#0");
}

// A sale whose NF-e is cancelled and the sale kept: the account centre's
// entries of its part-paid instalment (the remainder "-F01D", its own remainder
// "-F01DD") and its tenth instalment ("-F010") each go on under the kept number
// with all that followed the old one, never cut to "-F01", the instalment's name.
// One that does not fit whole under it (a short old number's third remainder
// "-F01DDD") takes a name of its own after its instalment.
TEST_F(EmissaoNFe, CancelamentoMantidoLevaOSufixoInteiroDasEntradasDaCentral) {
  const struct {
    const char* Numero;
    std::vector<std::pair<QString, QString>> Sufixos;  // old, under the kept number
  } casos[] = {{"VN-00005811", {{"-F01D", "-F01D"}, {"-F01DD", "-F01DD"}, {"-F010", "-F010"}}},
               {"VN-58", {{"-F01DDD", "-F01A"}, {"-F01D", "-F01D"}, {"-F01DD", "-F01DD"}}}};
  for (const auto& c : casos) {
    const QString numero = QString::fromLatin1(c.Numero);
    SCOPED_TRACE(c.Numero);
    p.executa("delete from recpag");
    auto f = emitida(numero);
    for (const auto& sx : c.Sufixos)
      p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,tipo) "
                               "values ('LOJA','%1','ANA','DINHEIRO',5,'2')")
                    .arg(numero + sx.first));
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    f->ManterNota = true;
    f->ApagarNota = false;
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    const QString novo = p.valor(QStringLiteral("select numero from venda where numero like 'VN%' and numero<>'%1' "
                                                "and tipo<>'C' order by recno desc limit 1")
                                     .arg(numero));
    ASSERT_FALSE(novo.isEmpty());
    QStringList esperados{novo + QStringLiteral("-F01")};
    for (const auto& sx : c.Sufixos) esperados << novo + sx.second;
    EXPECT_EQ(p.valor("select group_concat(documento order by recno) from recpag"), esperados.join(u','));
    p.roteiro.limpa();
  }
}

// A customer return whose NF-e is cancelled and the return kept: the serials it
// brought in go on with its items under the kept number, and the stock names
// that number as the document that brought them, where they stayed under the
// old number, on no item of the kept return. Another document's serial stays.
TEST_F(EmissaoNFe, CancelamentoMantidoDeDevolucaoLevaSeusSeriais) {
  const QString numero = QStringLiteral("DV-00005821");
  auto f = devolucaoComSerial(numero);
  f->ManterNota = true;
  f->ApagarNota = false;
  ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  const QString novo = f->Numero;
  ASSERT_TRUE(novo.startsWith(QLatin1String("DV-")) && novo != numero) << s(novo);
  EXPECT_EQ(p.valor("select count(*) from vendadet where numero='" + novo + "'"), "1");
  for (const char* t : {"seriecp", "serie"})
    EXPECT_EQ(p.linhas(QStringLiteral("select concat(codigobarra,'=',numero) from %1 where codigo='0001' order by "
                                      "codigobarra")
                           .arg(QLatin1String(t))),
              (QStringList{"S1=" + novo, "S2=CP-1"}))
        << t;
}

// The same return whose note is cancelled and the return not kept: its goods
// leave the stock and so do the serials it brought in, their record going to
// the cancelled number with its items, where they stayed in stock under a
// number no document held, to be sold again without their goods. A consigned
// sale's return (B) goes as a customer's.
TEST_F(EmissaoNFe, CancelamentoExcluidoDeDevolucaoTiraSeusSeriais) {
  const struct {
    const char* Numero;
    const char* Tipo;
  } casos[] = {{"DV-00005822", "7"}, {"CD-00005822", "B"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"serie", "seriecp"}) p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    const QString numero = QLatin1String(c.Numero);
    auto f = devolucaoComSerial(numero, QLatin1String(c.Tipo));
    f->ManterNota = false;
    f->ApagarNota = true;
    const QString saldo = QStringLiteral("select saldo+0e0 from estoque where codigo='0001' and empresa='LOJA'");
    const double antes = p.valor(saldo).toDouble();
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
    ASSERT_TRUE(cv.startsWith(QLatin1String("CV"))) << s(cv);
    EXPECT_EQ(p.valor(saldo).toDouble(), antes - 2);
    EXPECT_EQ(p.linhas("select concat(codigobarra,'=',numero) from serie where codigo='0001' order by codigobarra"),
              (QStringList{"S2=CP-1"}));
    EXPECT_EQ(p.linhas("select concat(codigobarra,'=',numero) from seriecp where codigo='0001' order by codigobarra"),
              (QStringList{"S1=" + cv, "S2=CP-1"}));
  }
}

// A sale's removed item gave its serial back to stock under the sale's number:
// the sale cancelled by deleting keeps it on hand, only an entry's own serials
// (those it brought in) leave with its goods.
TEST_F(EmissaoNFe, CancelamentoExcluidoDeVendaDeixaSerialDevolvido) {
  const QString numero = QStringLiteral("VN-00005823");
  auto f = emitida(numero);
  p.executa(QStringLiteral("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','0001','S9')"));
  p.executa(QStringLiteral("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','%1','0001','S9')")
                .arg(numero));
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = false;
  f->ApagarNota = true;
  ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.linhas("select concat(codigobarra,'=',numero) from serie where codigo='0001'"),
            (QStringList{"S9=" + numero}));
  EXPECT_EQ(p.linhas("select concat(codigobarra,'=',numero) from seriecp where codigo='0001'"),
            (QStringList{"S9=CP-1"}));
}

// A sale cancelled without keeping it goes with its internal exit from FILIAL
// and its exchange's return: one of them holding an NF-e of its own, the
// cancellation is refused before the event is sent, naming it, nothing
// cancelled nor deleted, where the sale's note was cancelled and the document
// whose note the authority holds deleted with the sale.
TEST_F(EmissaoNFe, CancelamentoSemManterRecusaLigadoComNota) {
  const struct {
    const char *Numero, *Ligado, *Empresa;
  } casos[] = {{"VN-00005861", "SI-00005861", "FILIAL"}, {"VN-00005862", "DV-00005862", "LOJA"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Ligado);
    const QString numero = QString::fromLatin1(c.Numero), ligado = QString::fromLatin1(c.Ligado);
    auto f = emitida(numero);
    kvtest::PlantaLigadosDaVendaComNota(p, numero, numero.mid(3), "0001", c.Empresa, ligado, "00000091");
    const auto retrato = [&] {
      return kvtest::DocumentosEItens(
          p, "select group_concat(concat(numero,' ',coalesce(autorizacao,'')) order by numero) from danfe");
    };
    const QString antes = retrato();
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    f->ManterNota = false;
    f->ApagarNota = true;
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
    EXPECT_EQ(p.roteiro.textos().join(u'\n'),
              "ana, não é possível excluir o movimento pois existe Nota Fiscal Eletrônica associada ao movimento "
              "vinculado [" + ligado + "], cancele primeiro a nota dele ou mantenha o movimento: nada foi cancelado !!!");
    for (const auto& q : aut->requisicoes()) EXPECT_NE(q.servico, u"NFeRecepcaoEvento4");
    EXPECT_EQ(retrato(), antes);
  }
}

// The sale's internal exit from FILIAL, or its exchange's return, gets its
// NF-e at "12" while the authority answers "a0"'s event: the reversal, checked
// before the event, deleted it with the sale. The sale and its documents are
// left whole now, the user told which one, the note's row telling it is
// cancelled; once that note is cancelled, the cancellation asked for again ends
// the movement with no second event (which got only the authority's refusal
// and a question).
TEST_F(EmissaoNFe, CancelamentoSemManterComLigadoEmitidoNoutraEstacaoDuranteOEvento) {
  const struct {
    const char *Numero, *Ligado, *Empresa;
  } casos[] = {{"VN-00005871", "SI-00005871", "FILIAL"}, {"VN-00005872", "DV-00005872", "LOJA"}};
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Ligado);
    const QString numero = QString::fromLatin1(c.Numero), ligado = QString::fromLatin1(c.Ligado),
                  empresa = QString::fromLatin1(c.Empresa), sufixo = numero.mid(3);
    auto f = emitida(numero);
    kvtest::PlantaLigadosDaVenda(p, numero, sufixo, QStringLiteral("0001"));
    bool emitiu = false;
    kvtest::DaNotaAoLigadoDuranteOEvento(*aut, estacoes.B, empresa, ligado, emitiu);
    const auto movimento = [&] {
      return p.valor(QStringLiteral("select concat_ws('#',(select count(*) from venda where numero='%1'),(select "
                                    "count(*) from recpag where documento like '%1%'),(select group_concat(numero "
                                    "order by numero) from venda where numero in ('EI-%2','SI-%2','DV-%2')))")
                         .arg(numero, sufixo));
    };
    const QString antes = movimento();
    const QString nota = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(numero));
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    f->ManterNota = false;
    f->ApagarNota = true;
    p.roteiro.limpa();
    EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
    aut->defineAntesDeResponder({});
    ASSERT_TRUE(emitiu);
    EXPECT_EQ(p.roteiro.textos().last(),
              QStringLiteral("ana, a nota fiscal [%1] foi cancelada, mas o movimento [%2] não foi estornado: existe "
                             "Nota Fiscal Eletrônica associada ao movimento vinculado [%3], emitida em outra estação. "
                             "Cancele primeiro a nota dele, ou mantenha o movimento, e cancele a nota novamente para "
                             "concluir o movimento.")
                  .arg(nota, numero, ligado))
        << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(movimento(), antes);
    EXPECT_EQ(p.valor(QStringLiteral("select concat(autorizacao,'#',xmlx_cancelado<>'') from danfe where numero='%1'")
                          .arg(numero)),
              "Cancelada#1");
    EXPECT_EQ(f->Lista.Linha(0).Autorizacao, "Cancelada");
    // That note cancelled, asked for again: the movement is ended.
    p.executa(QStringLiteral("delete from danfe where numero='%1'").arg(ligado));
    p.executa(QStringLiteral("update venda set nf='',modelo='' where numero='%1'").arg(ligado));
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(pedidos(QStringLiteral("NFeRecepcaoEvento4")), 0);
    EXPECT_EQ(movimento(), "0#0");
    // Under its cancelled movement now, the note has nothing left to cancel.
    const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
    ASSERT_FALSE(cv.isEmpty());
    const QString depois = p.valor(QStringLiteral("select concat_ws('#',count(*),sum(tipo='C')) from venda"));
    p.roteiro.limpa();
    EXPECT_FALSE(f->CancelarNotaFiscalNFE(cv, QStringLiteral("LOJA")));
    EXPECT_EQ(p.roteiro.textos().value(0),
              QStringLiteral("ana, o movimento [%1] da nota fiscal [%2] já é um movimento cancelado: não há o que "
                             "cancelar.")
                  .arg(cv, nota));
    EXPECT_EQ(pedidos(QStringLiteral("NFeRecepcaoEvento4")), 0);
    EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('#',count(*),sum(tipo='C')) from venda")), depois);
    for (const char* t : {"venda", "vendadet", "caixa", "danfe", "recpag"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from estoque where empresa='FILIAL'");
  }
}

// An NFC-e of the company recorded under the same movement number (the two
// kinds number apart) stays under its number when the NF-e is cancelled.
TEST_F(EmissaoNFe, CancelamentoNaoLevaANFCeDoMesmoNumero) {
  const QString numero = QStringLiteral("VN-00005811");
  auto f = emitida(numero);
  const QString nfce = kvtest::PlantaDanfeDeOutroTipo(p, QStringLiteral("LOJA"), numero, QStringLiteral("NFC"));
  const QString antes = p.valor(nfce);
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = true;
  f->ApagarNota = false;
  ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
  ASSERT_TRUE(cv.startsWith(QLatin1String("CV"))) << s(cv);
  EXPECT_EQ(p.valor(QStringLiteral("select concat(tiponfcnfe,'|',autorizacao) from danfe where numero='%1'").arg(cv)),
            "NFE|Cancelada");
  EXPECT_EQ(p.valor(nfce), antes);
}

// Two workstations cancelling one note, the sale not kept: "12" settles the
// movement while "a0" hears from the authority that the note is cancelled and
// goes on. "a0" is told the note was cancelled elsewhere; the movement, its
// note's row and the stock stay as "12" left them.
TEST_F(EmissaoNFe, CancelamentoEmDuasEstacoesAcertaOMovimentoUmaVez) {
  const QString numero = QStringLiteral("VN-00005851");
  auto f = emitida(numero);
  const QString saldo = p.valor("select cast(sum(saldo) as double) from estoque where codigo='0001'");
  const QString nota = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(numero));
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString contador = p.valor("select coalesce(VendaCancelada,0) from contador");
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = false;
  f->ApagarNota = true;
  respostaDoEventoPerdida(*f, numero);
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("SIM"));
  bool r = true;
  estacoes.B.duranteTransacao(
      {QStringLiteral("update danfe set numero='CV-00000099',autorizacao='Cancelada' where numero='%1'").arg(numero),
       QStringLiteral("update venda set placa=numero,numero='CV-00000099',tipo='C' where numero='%1'").arg(numero),
       QStringLiteral("update vendadet set numero='CV-00000099',tipo='C' where numero='%1'").arg(numero),
       QStringLiteral("update estoque set saldo=saldo+2 where codigo='0001'"),
       QStringLiteral("delete from recpag where documento like '%1-%'").arg(numero)},
      [&] { r = f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")); });
  EXPECT_FALSE(r);
  EXPECT_EQ(p.roteiro.textos().last(),
            QStringLiteral("ana, a nota fiscal [") + nota + QStringLiteral("] do movimento [") + numero +
                QStringLiteral("] já foi cancelada em outra estação, que também concluiu o movimento: nada foi "
                               "alterado aqui."))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p.valor("select concat(numero,'|',autorizacao) from danfe"), QStringLiteral("CV-00000099|Cancelada"));
  EXPECT_EQ(p.valor("select group_concat(numero order by recno) from venda"), "CV-00000099");
  EXPECT_EQ(p.valor("select cast(sum(saldo) as double) from estoque where codigo='0001'").toDouble(),
            saldo.toDouble() + 2);
  EXPECT_EQ(p.valor("select coalesce(VendaCancelada,0) from contador"), contador) << "no number drawn";
}

// A cancellation the authority registers out of time (155) is a cancellation:
// the event goes into the row and the movement is settled, where the user was
// told it could not be cancelled and the note stayed authorised here.
TEST_F(EmissaoNFe, CancelamentoForaDoPrazoAcertaOMovimento) {
  const QString numero = QStringLiteral("VN-00005861");
  auto f = emitida(numero);
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = false;
  f->ApagarNota = true;
  aut->programaEvento(155, QStringLiteral("Cancelamento homologado fora de prazo"));
  ASSERT_TRUE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
  ASSERT_TRUE(cv.startsWith(QLatin1String("CV"))) << s(cv);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(cv)), "Cancelada");
  EXPECT_TRUE(p.valor(QStringLiteral("select xmlx_cancelado from danfe where numero='%1'").arg(cv))
                  .contains(QLatin1String("<cStat>155</cStat>")));
  EXPECT_EQ(p.roteiro.textos().last(), QStringLiteral("Cancelamento de nota fiscal realizada com sucesso !!!"));
}

// A denied note is settled with no event: under the cancelled movement the
// settlement left it on, asked to be cancelled again (from the list, which
// shows it "Denegada"), it reversed that movement a second time: the goods
// given back to the stock twice, the cancelled copy copied again under a
// further "CV" number.
TEST_F(EmissaoNFe, NotaDenegadaSobSeuMovimentoCanceladoNaoEstornaDeNovo) {
  const struct {
    const char *Numero, *Respostas;
    bool Manter;
  } casos[] = {{"VN-00005871", "OK,SIM", true}, {"VN-00005872", "OK,NAO", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    const QString numero = QString::fromLatin1(c.Numero);
    venda(numero);
    auto f = abre(numero);
    aut->programaAutorizacao(301, QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente"));
    for (const QString& r : QString::fromLatin1(c.Respostas).split(u',')) p.roteiro.responde(r);
    f->CriarEnviar(RemetenteNFe::CriarEnviar);
    const QString cv = p.valor(QStringLiteral("select numero from venda where placa='%1' and tipo='C'").arg(numero));
    ASSERT_TRUE(cv.startsWith(QLatin1String("CV"))) << s(p.roteiro.textos().join(u'\n'));
    ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(cv)), "Denegada");
    const QString nota = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(cv));
    const auto fotografia = [&] {
      return p.valor(QStringLiteral("select concat_ws('#',(select count(*) from venda),(select count(*) from "
                                    "vendadet),(select cast(sum(saldo) as double) from estoque),(select count(*) "
                                    "from recpag),(select group_concat(concat(numero,autorizacao)) from danfe))"));
    };
    const auto antes = fotografia();
    f->ManterNota = c.Manter;
    f->ApagarNota = !c.Manter;
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    EXPECT_FALSE(f->CancelarNotaFiscalNFE(cv, QStringLiteral("LOJA")));
    EXPECT_EQ(p.roteiro.textos().value(0),
              QStringLiteral("ana, o movimento [%1] da nota fiscal [%2] já é um movimento cancelado: não há o que "
                             "cancelar.")
                  .arg(cv, nota))
        << s(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(pedidos(QStringLiteral("NFeRecepcaoEvento4")), 0);
    EXPECT_EQ(fotografia(), antes);
    p.roteiro.limpa();
  }
}

// A note cancelled keeping its sale or service order: the kept movement takes
// copies of the lines, and its kit's component line names the kept copy of
// its kit line, each grid row the kept copy of its own line (two lines of one
// product, 2 and 3 units), where they named the lines the cancelled record
// keeps: the kept kit line removed or changed took none of its components,
// and both grid rows fell to the first line. Its delivery goes on with it, a
// sale's assembly naming the kept kit line, where it stayed under the old
// number, which no movement holds any more; so do the raw materials the kit
// line consumed, which undoing the kept line never gave back.
TEST_F(EmissaoNFe, CanceladaMantendoLevaKitGradeEEntregaDeCadaLinha) {
  for (const char* numero : {"VN-00005811", "OS-00005812"}) {
    SCOPED_TRACE(numero);
    auto f = emitida(QString::fromLatin1(numero));
    const QString tabela = TabelaDoMovimento(QString::fromLatin1(numero)), det = tabela + "det";
    const QString tipo = tabela == u"os" ? "0" : "1";
    kvtest::PlantaKitEGrade(p, det, QString::fromLatin1(numero), tipo);
    f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
    f->ManterNota = true;
    f->ApagarNota = false;
    ASSERT_TRUE(f->CancelarNotaFiscalNFE(QString::fromLatin1(numero), QStringLiteral("LOJA")))
        << s(p.roteiro.textos().join(u'\n'));
    const QString novo = p.valor(QStringLiteral("select max(numero) from %1 where numero like '%2%'")
                                     .arg(tabela, QLatin1String(numero).left(2)));
    ASSERT_NE(novo, QString::fromLatin1(numero));
    EXPECT_EQ(kvtest::KitEGradeDasLinhas(p, det, novo),
              tabela == u"os" ? "PECA>KIT|2>2,3>3|1" : "PECA>KIT|2>2,3>3|1|KIT|KIT");
  }
}

TEST_F(EmissaoNFe, FalhaNoAcertoDeixaTudoComoEstava) {
  const QString numero = QStringLiteral("VN-00005901");
  auto f = emitida(numero);
  const auto fotografia = [&] {
    return p.amb.linhas(QStringLiteral("select numero,tipo,nf,placa from venda order by recno")) +
           p.amb.linhas(QStringLiteral("select documento,nf from recpag order by recno")) +
           p.amb.linhas(QStringLiteral("select numero from vendadet order by recno")) +
           p.amb.linhas(QStringLiteral("select numero from danfe order by recno"));
  };
  const auto antes = fotografia();
  p.executa("create trigger falha_danfe before update on danfe for each row begin if new.numero like 'CV%' then "
            "signal sqlstate '45000' set message_text='falha injetada'; end if; end");
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = true;
  EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
  p.executa("drop trigger falha_danfe");
  EXPECT_EQ(fotografia(), antes);
  // The user is told the note is cancelled, and how the movement is settled.
  EXPECT_EQ(p.roteiro.textos().last(),
            QStringLiteral("ana, a nota foi cancelada, mas o movimento [%1] não foi alterado: falha injetada. Cancele "
                           "a nota novamente para concluir o movimento.")
                .arg(numero))
      << s(p.roteiro.textos().join(u'\n'));
  // The note is cancelled at the authority all the same: its row and the list,
  // which still read it authorised, say so, and cancelling again settles the
  // movement without a second event (which the authority only refused as a
  // duplicate, the user asked whether to go on).
  canceladaSemAcertoRetoma(*f, numero);

  // The authority holding the event already, its answer lost (573 on the
  // retry): "NAO" settles nothing and leaves the panel as its exit does, the row
  // as it was; "SIM" with the query by key answering in part tells so and writes
  // nothing (the row once went "Cancelada" with no cancellation XML, for good);
  // "SIM" settles, the event fetched by the key kept in the row.
  const QString outra = QStringLiteral("VN-00005902");
  f = emitida(outra);
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = true;
  respostaDoEventoPerdida(*f, outra);
  const auto antesOutra = fotografia();
  const QString nota = p.valor(QStringLiteral("select notafiscal from danfe where numero='%1'").arg(outra));
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(f->CancelarNotaFiscalNFE(outra, QStringLiteral("LOJA")));
  EXPECT_EQ(f->CampoPedido, QStringLiteral("CancelamentoSaida"));
  EXPECT_EQ(fotografia(), antesOutra);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(outra)), "Autorizado");
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeConsultaProtocolo4"), kvtest::AutoridadeTeste::respostaCortada());
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_FALSE(f->CancelarNotaFiscalNFE(outra, QStringLiteral("LOJA")));
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeConsultaProtocolo4"), QByteArray());
  const QString aviso = p.roteiro.textos().isEmpty() ? QString() : p.roteiro.textos().last();
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("ana, a nota fiscal [%1] está cancelada na Sefaz, mas o XML do "
                                              "cancelamento não pôde ser obtido: ")
                                   .arg(nota)) &&
              aviso.endsWith(QStringLiteral(". Nada foi alterado: cancele a nota novamente para buscá-lo e concluir "
                                           "o movimento.")))
      << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(fotografia(), antesOutra);
  EXPECT_EQ(p.valor(QStringLiteral("select concat(autorizacao,'|',coalesce(xmlx_cancelado,'')) from danfe where "
                                   "numero='%1'")
                        .arg(outra)),
            "Autorizado|");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(f->CancelarNotaFiscalNFE(outra, QStringLiteral("LOJA"))) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QLatin1String("O documento encontra-se cancelado na sefaz")));
  const QString xml = p.valor(QStringLiteral("select concat(autorizacao,'|',coalesce(xmlx_cancelado,'')) from danfe "
                                             "where notafiscal='%1'")
                                  .arg(nota));
  EXPECT_TRUE(xml.startsWith(QLatin1String("Cancelada|")) && xml.contains(QLatin1String("<procEventoNFe")) &&
              xml.contains(QLatin1String("<tpEvento>110111</tpEvento>")) &&
              xml.contains(QLatin1String("<cStat>135</cStat>")) &&
              xml.endsWith(QLatin1String("</procEventoNFe></nfeProc>")))
      << s(xml);
}

// The note cancelled at the authority, then no number of the cancelled copy
// to be drawn: the user was told only of the number, the list still reading the
// note authorised, though its row reads it cancelled and a new event would be a
// duplicate; now told the note is cancelled and how to finish, the list showing
// it cancelled, and cancelling again settles it with no second event.
TEST_F(EmissaoNFe, SemNumeroDoCanceladoDizQueANotaFoiCancelada) {
  const QString numero = QStringLiteral("VN-00005905");
  auto f = emitida(numero);
  // The "CV" counter, network-wide or the company's, refuses to move.
  const std::pair<const char*, const char*> contadores[] = {{"contador", "VendaCancelada"},
                                                            {"empresa", "numerovendacancelada"}};
  for (const auto& [tabela, coluna] : contadores)
    p.executa(QStringLiteral("create trigger sem_cv_%1 before update on %1 for each row begin if not "
                             "(new.%2 <=> old.%2) then signal sqlstate '45000' set message_text='contador fora do "
                             "ar'; end if; end")
                  .arg(QLatin1String(tabela), QLatin1String(coluna)));
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = true;
  p.roteiro.limpa();
  EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
  p.executa("drop trigger sem_cv_contador");
  p.executa("drop trigger sem_cv_empresa");
  const QString dito = p.roteiro.textos().join(u'\n');
  EXPECT_TRUE(p.roteiro.textos().last().startsWith(
      QStringLiteral("ana, a nota foi cancelada, mas o movimento [%1] não foi alterado: ").arg(numero)))
      << s(dito);
  EXPECT_TRUE(p.roteiro.textos().last().endsWith(
      QStringLiteral(". Cancele a nota novamente para concluir o movimento.")))
      << s(dito);
  EXPECT_TRUE(dito.contains(QLatin1String("CV"))) << s(dito);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda where numero='%1'").arg(numero)), "1");
  canceladaSemAcertoRetoma(*f, numero);
}

// An issued note, then the company's certificate taken off: the letter of
// correction, the cancellation, the voiding of numbers and the send of a note
// kept in contingency each say the certificate is missing, and where to define
// it, instead of a failed call; the authority is not called.
TEST_F(EmissaoNFe, SemCertificadoOsOutrosPedidosDizemOndeDefinir) {
  const QString numero = QStringLiteral("VN-00005951");
  emitida(numero);
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  auto f = abre(numero);
  f->ListaDocumento();
  f->Lista.Atual = 0;
  const QStringList aviso{QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                         "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão Definir "
                                         "Certificado) !!!")};
  aut->limpaRequisicoes();
  p.roteiro.limpa();
  f->CartaCorrecao = QStringLiteral("Peso bruto 12kg");
  EXPECT_EQ(f->EnviaCartaCorrecao(), FluxoNFe::DesfechoCarta::Falha);
  EXPECT_EQ(p.roteiro.textos(), aviso);
  p.roteiro.limpa();
  f->MotivoCancelamento = QStringLiteral("Cancelado a pedido do cliente");
  f->ManterNota = true;
  EXPECT_FALSE(f->CancelarNotaFiscalNFE(numero, QStringLiteral("LOJA")));
  EXPECT_EQ(p.roteiro.textos(), aviso);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  p.roteiro.limpa();
  EXPECT_FALSE(f->Inutiliza({.Ano = QStringLiteral("26"),
                             .Modelo = QStringLiteral("55"),
                             .Inicio = QStringLiteral("900"),
                             .Fim = QStringLiteral("905"),
                             .Motivo = QStringLiteral("Numeracao pulada por falha no sistema")}));
  EXPECT_EQ(p.roteiro.textos(), aviso);
  p.roteiro.limpa();
  p.executa(QStringLiteral("update danfe set autorizacao='FSDA' where numero='%1'").arg(numero));
  f->ListaDocumento();
  f->Lista.Atual = 0;
  EXPECT_FALSE(f->EnviaContingencia());
  EXPECT_EQ(p.roteiro.textos(), aviso);
  EXPECT_TRUE(aut->requisicoes().empty());
}

TEST_F(EmissaoNFe, InutilizacaoChecaCamposEEnviaPedidoValido) {
  auto f = abre(QStringLiteral("VN-00006001"));
  venda(QStringLiteral("VN-00006001"));
  f = abre(QStringLiteral("VN-00006001"));
  const QString motivo = QStringLiteral("Numeracao pulada por falha no sistema");
  struct Caso {
    const char *ano, *inicio, *fim, *motivo, *foco;
  } casos[] = {{"0", "1", "2", "m", "EdInutilizaAno"},      {"2024", "1", "2", "m", "EdInutilizaAno"},
               {"26", "abc", "2", "m", "EdInutilizaInicio"}, {"26", "5", "0", "m", "EdInutilizaFim"},
               {"26", "5", "4", "m", "EdInutilizaFim"},      {"26", "5", "6", " ", "MeInutilizaMotivo"}};
  for (const Caso& c : casos) {
    nfcetela::PedidoInutilizacao pd;
    pd.Modelo = QStringLiteral("55");
    pd.Ano = QString::fromLatin1(c.ano);
    pd.Inicio = QString::fromLatin1(c.inicio);
    pd.Fim = QString::fromLatin1(c.fim);
    pd.Motivo = QString::fromLatin1(c.motivo);
    QString foco;
    EXPECT_FALSE(f->Inutiliza(pd, &foco));
    EXPECT_EQ(foco, QString::fromLatin1(c.foco)) << c.ano << ' ' << c.inicio << ' ' << c.fim;
  }
  EXPECT_EQ(pedidos(QStringLiteral("NFeInutilizacao4")), 0);
  nfcetela::PedidoInutilizacao pd;
  pd.Modelo = QStringLiteral("55");
  pd.Ano = QStringLiteral("26");
  pd.Inicio = QStringLiteral("900");
  pd.Fim = QStringLiteral("905");
  pd.Motivo = motivo;
  EXPECT_TRUE(f->Inutiliza(pd)) << s(p.roteiro.textos().join(u'\n'));
  for (const auto& q : aut->requisicoes())
    if (q.servico == u"NFeInutilizacao4") {
      EXPECT_TRUE(q.esquemaValido) << s(q.errosEsquema.join(u'\n'));
      const QString a = arquivoTemp(p.amb.pasta(), QStringLiteral("inut.xml"), q.mensagem);
      EXPECT_EQ(kvtest::nfe::verificaAssinatura(a, QStringLiteral("infInut")), QString());
    }
  EXPECT_TRUE(f->Respostas.contains(QLatin1String("<cStat>102</cStat>")));
}

// An authorised NFC-e of today (note 000<Nota>) for the accountant's export,
// its stored XML Xml.
void nfceDoPeriodo(const kvtest::Partida& p, const char* Numero, const char* Nota, const char* Xml) {
  p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,tipo,nf,modelo,data) values ('LOJA','%1','ANA',"
                           "'1','000%2','65',curdate())")
                .arg(QLatin1String(Numero), QLatin1String(Nota)));
  p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,danfe,xmlx,tiponfcnfe,autorizacao) values "
                           "('LOJA','%1','00000%2','NFCe%1-nfe','%3','NFC','Autorizado')")
                .arg(QLatin1String(Numero), QLatin1String(Nota), QLatin1String(Xml)));
}

// The export of the shop LOJA over the last forty days.
PedidoContabilidade pedidoDoContador() {
  PedidoContabilidade pd;
  pd.Empresa = QStringLiteral("LOJA");
  pd.Inicio = QDate::currentDate().addDays(-40);
  pd.Fim = QDate::currentDate().addDays(1);
  return pd;
}

TEST_F(EmissaoNFe, ExportacaoParaOContador) {
  kvtest::SorvedouroSmtp smtp;
  InstalaEnviadorEmail();
  const QString a = QStringLiteral("VN-00006101"), b = QStringLiteral("VN-00006102");
  emitida(a);
  emitida(b);
  // An NFC-e of the period and b cancelled (exported from its event XML).
  p.executa(QStringLiteral("update danfe set autorizacao='Cancelada',xmlx_cancelado='<cancelada/>' where numero='%1'")
                .arg(b));
  nfceDoPeriodo(p, "VN-00006103", "321", "<nfce/>");
  PedidoContabilidade pd = pedidoDoContador();
  pd.Separar = true;
  const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  ResultadoContabilidade r = ExportarXmlContabil(sessao, pd);
  ASSERT_TRUE(r.Feito) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(QDir(r.Pasta + QStringLiteral("/55")).entryList({QStringLiteral("*.xml")}).size(), 1);
  EXPECT_EQ(QDir(r.Pasta + QStringLiteral("/65")).entryList({QStringLiteral("*.xml")}).size(), 1);
  int codigo = -1;
  roda(QStringLiteral("unzip"), {QStringLiteral("-t"), r.Zip}, &codigo);
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(kv::EntradasZip(r.Zip).size(), 2);
  // A disk that fills half-way stops the export naming the file it could not
  // write whole, before any archive is made of what it holds.
  QFile::remove(r.Zip);
  {
    kvtest::LimiteDeArquivo limite(16);
    ASSERT_TRUE(limite.valido());
    try {
      ExportarXmlContabil(sessao, pd);
      ADD_FAILURE() << "exportou num disco cheio";
    } catch (const EKvErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("não foi possível gravar ") + r.Pasta)) << s(e.mensagem());
    }
  }
  EXPECT_FALSE(QFileInfo::exists(r.Zip));
  // Cancelled: written from the event.
  pd.Autorizacao = QStringLiteral("Cancelada");
  pd.Separar = false;
  r = ExportarXmlContabil(sessao, pd);
  ASSERT_EQ(r.Arquivos.size(), 1) << s(r.Arquivos.join(u' ')) << s(p.amb.linhas(QStringLiteral("select numero,notafiscal,autorizacao,tiponfcnfe from danfe")).join(u' '));
  QFile x(r.Arquivos[0]);
  ASSERT_TRUE(x.open(QIODevice::ReadOnly));
  EXPECT_EQ(x.readAll(), "<cancelada/>");
  // The mail: refused without the accountant's address, then sent.
  p.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',"
                           "emailporta='%2',emailprotocolossl='Não usar'")
                .arg(EntreAspas(ProtegeTexto(QStringLiteral("s3gr3d0"), ArquivoChaveCredenciais())))
                .arg(smtp.porta()));
  pd.Email = true;
  SessaoCaixa comAssinatura = sessao;
  comAssinatura.EmailAssinatura = QStringLiteral("ana@loja.com.br");
  r = ExportarXmlContabil(comAssinatura, pd);
  EXPECT_EQ(r.Foco, "CbEmpresa");
  EXPECT_FALSE(r.EmailEnviado);
  p.executa("update empresa set spedcontadoremail='contador@escritorio.com.br' where descricao='LOJA'");
  const int antes = p.roteiro.alertas().size();
  r = ExportarXmlContabil(comAssinatura, pd);
  EXPECT_TRUE(r.EmailEnviado) << s(p.roteiro.textos().join(u'\n'));
  // Each long step tells what it does, and hides its notice after.
  const QStringList alertas = p.roteiro.alertas().mid(antes);
  ASSERT_EQ(alertas.size(), 4) << s(alertas.join(u'|'));
  EXPECT_TRUE(alertas[0].startsWith(QStringLiteral("Comprimindo arquivos[Notas_"))) << s(alertas[0]);
  EXPECT_EQ(alertas[2], QStringLiteral("Enviando e-mail para [contador@escritorio.com.br] aguarde..."));
  EXPECT_TRUE(alertas[1].isEmpty() && alertas[3].isEmpty());
  ASSERT_EQ(smtp.mensagens().size(), 1);
  EXPECT_EQ(smtp.mensagens()[0].Destinatarios, "<contador@escritorio.com.br>");
  // An account without a port: the usual 25 stored (here the account also lacks
  // its server, so nothing is sent and the user is told).
  p.executa("update configgeral set emailporta='',servidor=''");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  r = ExportarXmlContabil(comAssinatura, pd);
  EXPECT_EQ(p.valor("select emailporta from configgeral"), QStringLiteral("25"));
  DefineEnviadorEmail({});
}

// A note of the period with no XML stored gives no file (an empty one would
// pass for the note's): the others are exported and the user is told which
// were left out; with none stored nothing is exported, told as a failure.
TEST_F(EmissaoNFe, ExportacaoParaOContadorNomeiaNotasSemXml) {
  const QString a = QStringLiteral("VN-00006101");
  emitida(a);
  nfceDoPeriodo(p, "VN-00006104", "322", "");
  const PedidoContabilidade pd = pedidoDoContador();
  const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  // One note named in the singular, several in the plural.
  const QString aviso = QStringLiteral("A nota 000322 (modelo 65) não tem o XML gravado e não foi exportada: gere o "
                                       "XML dela e exporte de novo !");
  ResultadoContabilidade r = ExportarXmlContabil(sessao, pd);
  ASSERT_TRUE(r.Feito) << s(p.roteiro.textos().join(u'\n'));
  EXPECT_EQ(r.SemXml, QStringList{QStringLiteral("000322 (modelo 65)")});
  ASSERT_EQ(r.Arquivos.size(), 1);
  EXPECT_GT(QFileInfo(r.Arquivos[0]).size(), 0);
  EXPECT_EQ(QDir(r.Pasta).entryList({QStringLiteral("*.xml")}).size(), 1);
  EXPECT_EQ(kv::EntradasZip(r.Zip).size(), 1);
  EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(aviso)) << s(p.roteiro.ultima().texto);
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Atenção"));
  // None stored: nothing exported, and not told as done.
  p.executa("update danfe set xmlx='' where numero='" + a + "'");
  QDir(r.Pasta).removeRecursively();
  r = ExportarXmlContabil(sessao, pd);
  EXPECT_FALSE(r.Feito);
  EXPECT_EQ(r.SemXml.size(), 2);
  EXPECT_TRUE(r.Arquivos.isEmpty());
  EXPECT_TRUE(QDir(r.Pasta).entryList({QStringLiteral("*.xml")}).isEmpty());
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("Nada foi exportado.\r\n\r\nAs notas ")) &&
              p.roteiro.ultima().texto.endsWith(QStringLiteral(
                  " não têm o XML gravado e não foram exportadas: gere o XML delas e exporte de novo !")))
      << s(p.roteiro.ultima().texto);
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
}

}  // namespace
