// The NFS-e screen's sending and query driven headless as a clerk does,
// against the local stand-in of the national API (its address in the
// program's INI): the synchronous send storing the note's number on the order
// and on its receivables only, the asynchronous send's protocol, "in
// processing" and then the note by "Consultar", the production question, a
// rejection and a refused document shown as failures with nothing stored, and
// a movement with a number queried as soon as the screen opens.
#include <gtest/gtest.h>

#include <QFile>

#include "db/FusoDaLoja.h"
#include "fiscal/gui/NFSe.h"
#include "fiscal/nfse/NFSeAbertura.h"
#include "fiscal/nfse/NFSeLote.h"
#include "fiscal/nfse/tests/NFSeLojaTeste.h"
#include "fiscal/nfse/tests/NFSeNacionalTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvIniMemoria.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using namespace Qt::StringLiterals;

class EnvioTelaNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, u"Ana"_s);
    nfse::preparaLojaNFSe(p);
    api.inicia();
    // The program's settings point both environments at the stand-in.
    QFile f(ArquivoIniPrograma());
    if (f.open(QIODevice::ReadOnly)) iniAntes = f.readAll();
    f.close();
    TKvIniMemoria ini;
    ini.LeArquivo(ArquivoIniPrograma());
    const ::nfse::EnderecosNFSe e = api.enderecos();
    ini.WriteString(u"NFSe"_s, u"EnderecoProducao"_s, e.Producao);
    ini.WriteString(u"NFSe"_s, u"EnderecoHomologacao"_s, e.Homologacao);
    ini.WriteString(u"NFSe"_s, u"ArquivoCA"_s, e.ArquivoCA);
    ASSERT_TRUE(ini.GravaArquivo(ArquivoIniPrograma()));
    InstalaAberturaNFSe();
  }
  void TearDown() override {
    ::nfse::DefineAberturaNFSe({});
    QFile f(ArquivoIniPrograma());
    if (iniAntes.isNull()) f.remove();
    else if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(iniAntes);
  }
  bool abre(const QString& numero = u"OS-000012"_s) {
    ::nfse::MovimentoNFSe m;
    m.Empresa = u"LOJA"_s;
    m.Numero = numero;
    m.Parte = u"DENTRO"_s;
    return ::nfse::AbreNFSe(m);
  }
  // "nf" of the receivables, by document.
  QString nfRecPag() const {
    return p.linhas(u"select concat(empresa,'/',documento,'=',nf) from recpag order by documento"_s).join(u' ');
  }
  int enviosRecebidos() const {
    int n = 0;
    for (const RequisicaoNFSe& r : api.requisicoes()) n += r.metodo == "POST";
    return n;
  }

  // The order's DPS sent to the authority asynchronously, not by the screen.
  void enviaForaDaTela(const QString& Numero, ::nfse::ResultadoNFSe& R) {
    ::nfse::ContextoEnvioNFSe c;
    c.Rede = p.rede();
    c.Empresa = u"LOJA"_s;
    c.PastaPrograma = CaminhoPrograma(QString());
    c.Enderecos = api.enderecos();
    const SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
    ::nfse::AberturaNFSe a;
    ASSERT_TRUE(::nfse::AbreMovimentoNFSe(s, u"LOJA"_s, Numero, u"DENTRO"_s, QString(), a));
    a.Tela.TipoTrib = u"6 - Tributável dentro do município "_s;
    a.Tela.IssRetido = u"2 - Não retido"_s;
    a.Tela.IncCultural = u"2 - Não"_s;
    ASSERT_TRUE(::nfse::GerarLoteTx2(s.Rede, SorteioDaSessao(s), a.Tela, c.PastaPrograma, QDateTime::currentDateTime()));
    auto prov = ::nfse::ProvedorNacional(c);
    const ::nfse::ConversaoNFSe dps = prov->ConverteLote(::nfse::ArquivoLoteTx2(c.PastaPrograma), true);
    ASSERT_TRUE(dps.Ok) << dps.Erro.toStdString();
    R = prov->EnviaAssincrono(dps.Xml);
    ASSERT_EQ(R.Status, ::nfse::StatusSucesso) << R.Motivo.toStdString();
  }

  Partida p;
  NFSeNacionalTeste api{nfse::pastaSchemasNFSe()};
  QByteArray iniAntes;
};

const char* const kSemEmail = "Ana, o e-mail do destinatário não está configurado. ";

TEST_F(EnvioTelaNFSe, SincronoGravaONumeroNoMovimentoENasContasDele) {
  p.executa("update empresa set nfseTipoEnvio='0'");
  p.roteiro.janela({tecla(Qt::Key_E, Qt::AltModifier), aguarda(300),
                    comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                      EXPECT_TRUE(f->isActiveWindow());
                      EXPECT_EQ(f->Page->currentWidget(), f->TabSheet3);
                      EXPECT_TRUE(f->mmTipado->toPlainText().startsWith(u"Status: SUCESSO\nCNPJ: 11222333000181\n"_s))
                          << f->mmTipado->toPlainText().toStdString();
                      EXPECT_TRUE(f->mmTipado->toPlainText().contains(u"\nNúmero da NFS-e: 1\n"_s));
                      EXPECT_EQ(f->EdtNumeroNF->text(), u"1"_s);
                      EXPECT_TRUE(f->rgImpressao1->isChecked());
                      EXPECT_TRUE(f->mmXML->toPlainText().contains(u"<nNFSe>1</nNFSe>"_s));
                      // The signed DPS the generation showed stays in "nfsetemp1.xml".
                      QFile temp(::nfse::ArquivoXmlTemporarioNFSe(f->Pasta));
                      ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
                      const QByteArray dps = temp.readAll();
                      EXPECT_TRUE(dps.startsWith("<DPS ")) << dps.left(80).toStdString();
                      EXPECT_TRUE(dps.contains("<Signature")) << dps.left(80).toStdString();
                    }),
                    pressiona(u"BtnSaida"_s)});
  for (const char* r : {"NAO",    // see the note?
                        "NAO",    // the taker has no e-mail
                        "SIM"})   // leave?
    p.roteiro.responde(QString::fromLatin1(r));
  EXPECT_TRUE(abre());
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 3) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0], u"Ana, deseja visualizar a nota fiscal eletrônica de serviço?"_s);
  EXPECT_EQ(textos[1], QString::fromUtf8(kSemEmail));
  EXPECT_EQ(enviosRecebidos(), 1);
  const QString protocolo = p.valor(u"select protocolo from os where numero='OS-000012'"_s);
  EXPECT_TRUE(protocolo.startsWith(u"DPS"_s));
  EXPECT_EQ(p.valor(u"select concat(nf,'|',tiponota,'|',emissao is not null) from os where numero='OS-000012'"_s),
            u"1|E|1"_s);
  // Only the order's own receivables with its number as documentoauxiliar.
  EXPECT_EQ(nfRecPag(), u"LOJA/R1=1 LOJA/R2=1 LOJA/R3= LOJA/R4= OUTRA/R5="_s);
  EXPECT_EQ(p.valor(u"select concat(nf,'|',protocolo) from os where numero='OS-000013'"_s), u"|"_s);
}

TEST_F(EnvioTelaNFSe, AssincronoProtocoloEmProcessamentoEDepoisANotaPelaConsulta) {
  api.defineConsultasEmProcessamento(1);
  QString protocolo;
  p.roteiro.janela(
      {tecla(Qt::Key_E, Qt::AltModifier), aguarda(300),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         protocolo = f->EdtClienteProtocolo->text();
         EXPECT_TRUE(protocolo.startsWith(u"DPS"_s));
         // In processing: the protocol stands in the number, nothing else is stored.
         EXPECT_EQ(f->EdtNumeroNF->text(), protocolo);
         EXPECT_EQ(f->mmTipado->toPlainText(), u"Status: EMPROCESSAMENTO"_s);
         EXPECT_EQ(p.valor(u"select concat(protocolo,'|',tiponota,'|',nf) from os where numero='OS-000012'"_s),
                   protocolo + u"|E|"_s);
         EXPECT_EQ(nfRecPag(), u"LOJA/R1= LOJA/R2= LOJA/R3= LOJA/R4= OUTRA/R5="_s);
         // "Consultar" by its key from the settings, whose buttons take other keys.
         f->Page->setCurrentWidget(f->TabSheet2);
       }),
       tecla(Qt::Key_C, Qt::AltModifier), aguarda(300),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         EXPECT_EQ(f->EdtNumeroNF->text(), u"1"_s);
         EXPECT_EQ(f->Page->currentWidget(), f->TabSheet3);
         EXPECT_EQ(p.valor(u"select nf from os where numero='OS-000012'"_s), u"1"_s);
         EXPECT_EQ(nfRecPag(), u"LOJA/R1=1 LOJA/R2=1 LOJA/R3= LOJA/R4= OUTRA/R5="_s);
       }),
       pressiona(u"BtnSaida"_s)});
  for (const char* r : {"NAO",    // the query failed
                        "NAO",    // the taker has no e-mail
                        "NAO",    // see the note?
                        "SIM"})   // leave?
    p.roteiro.responde(QString::fromLatin1(r));
  EXPECT_TRUE(abre());
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 4) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0], u"Ana, erro ao consultar NFS-e para o protocolo de número: "_s + protocolo);
  EXPECT_EQ(textos[2], u"Ana, deseja visualizar a nota fiscal eletrônica de serviço?"_s);
  EXPECT_EQ(enviosRecebidos(), 1);
}

// The production question stops everything on "no"; a rejection is shown as
// one with its reason and the answer's file, and nothing is stored or queried.
TEST_F(EnvioTelaNFSe, ProducaoPerguntaERejeicaoMostrada) {
  p.executa("update empresa set nfseAmbiente='0'");
  api.programaRejeicao(u"E0312"_s, u"Código de tributação nacional inexistente"_s);
  p.roteiro.janela(
      {tecla(Qt::Key_E, Qt::AltModifier), aguarda(300),
       comoJanela<TNFSEletronica>([&](TNFSEletronica*) { EXPECT_EQ(api.requisicoes().size(), 0u); }),
       tecla(Qt::Key_E, Qt::AltModifier), aguarda(300),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         EXPECT_EQ(f->mmTipado->toPlainText(),
                   u"Status: ERRO\nMotivo: E0312 - Código de tributação nacional inexistente\nProtocolo: "_s);
         const QString falha = f->mmXMLFormatado->toPlainText();
         const QString prefixo =
             u"Envio de RPS sem sucesso. A resposta do servidor está gravada no arquivo de log localizado em: "_s;
         ASSERT_TRUE(falha.startsWith(prefixo)) << falha.toStdString();
         QFile resposta(falha.mid(prefixo.size()));
         ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
         EXPECT_TRUE(resposta.readAll().contains("E0312"));
         EXPECT_EQ(f->mmXMLFormatado->palette().color(QPalette::Text), QColor(Qt::red));
         EXPECT_TRUE(f->EdtNumeroNF->text().isEmpty());
         EXPECT_TRUE(f->EdtClienteProtocolo->text().isEmpty());
       }),
       pressiona(u"BtnSaida"_s)});
  for (const char* r : {"NAO",    // production: go on?
                        "SIM",    // production: go on?
                        "SIM"})   // leave?
    p.roteiro.responde(QString::fromLatin1(r));
  EXPECT_TRUE(abre());
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 3) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0],
            u"Ana, O componente está configurado para enviar em ambiente de produção, deseja continuar?"_s);
  EXPECT_EQ(enviosRecebidos(), 1);
  EXPECT_EQ(p.valor(u"select concat(protocolo,'|',nf,'|',emissao is null) from os where numero='OS-000012'"_s),
            u"||1"_s);
}

// The authority answering the order's send with the other order's DPS: the
// order keeps no protocol, so no query by it stores the other's NFS-e number.
TEST_F(EnvioTelaNFSe, RespostaDeOutraDpsNaoGravaProtocoloNemNumero) {
  ::nfse::ResultadoNFSe outra;
  ASSERT_NO_FATAL_FAILURE(enviaForaDaTela(u"OS-000013"_s, outra));
  api.respondeComoOutraDps(outra.Protocolo);
  p.roteiro.janela({tecla(Qt::Key_E, Qt::AltModifier), aguarda(300),
                    comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                      EXPECT_TRUE(f->mmTipado->toPlainText().startsWith(u"Status: ERRO\nMotivo: a resposta é da DPS ["_s +
                                                                         outra.Protocolo))
                          << f->mmTipado->toPlainText().toStdString();
                      EXPECT_TRUE(f->EdtClienteProtocolo->text().isEmpty());
                      EXPECT_TRUE(f->EdtNumeroNF->text().isEmpty());
                    }),
                    pressiona(u"BtnSaida"_s)});
  p.roteiro.responde(u"SIM"_s);  // leave?
  EXPECT_TRUE(abre());
  EXPECT_EQ(p.valor(u"select concat(protocolo,'|',nf,'|',emissao is null) from os where numero='OS-000012'"_s),
            u"||1"_s);
  EXPECT_EQ(nfRecPag(), u"LOJA/R1= LOJA/R2= LOJA/R3= LOJA/R4= OUTRA/R5="_s);
}

// A document that cannot be made whole is refused with the missing value and
// nothing is sent.
TEST_F(EnvioTelaNFSe, DocumentoRecusadoNaoEnvia) {
  p.executa("update estoque set codigoservico=''");
  p.roteiro.janela({tecla(Qt::Key_E, Qt::AltModifier), aguarda(300),
                    comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                      EXPECT_TRUE(f->mmXML->toPlainText().isEmpty());
                      EXPECT_TRUE(f->mmXMLFormatado->toPlainText().startsWith(u"DPS não gerada: "_s));
                    }),
                    pressiona(u"BtnSaida"_s)});
  p.roteiro.responde(u"NAO"_s);  // the refusal
  p.roteiro.responde(u"SIM"_s);  // leave?
  EXPECT_TRUE(abre());
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 2) << textos.join('\n').toStdString();
  EXPECT_TRUE(textos[0].startsWith(u"Ana, a NFS-e não foi gerada: "_s)) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].contains(u"código de tributação nacional"_s)) << textos[0].toStdString();
  EXPECT_EQ(api.requisicoes().size(), 0u);
}

TEST_F(EnvioTelaNFSe, MovimentoComNumeroConsultaAoAbrir) {
  // A note the authority made earlier for the order.
  {
    ::nfse::ResultadoNFSe r;
    ASSERT_NO_FATAL_FAILURE(enviaForaDaTela(u"OS-000012"_s, r));
    p.executa(u"update os set nf='1',protocolo='%1' where numero='OS-000012'"_s.arg(r.Protocolo));
  }
  const size_t antes = api.requisicoes().size();
  p.roteiro.janela({comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                      EXPECT_GT(api.requisicoes().size(), antes);
                      EXPECT_TRUE(f->mmTipado->toPlainText().contains(u"\nNúmero da NFS-e: 1\n"_s));
                      EXPECT_TRUE(f->rgImpressao1->isChecked());
                    }),
                    pressiona(u"BtnSaida"_s)});
  p.roteiro.responde(u"NAO"_s);  // see the note?
  p.roteiro.responde(u"SIM"_s);  // leave?
  EXPECT_TRUE(abre());
  EXPECT_EQ(p.roteiro.textos().value(0), u"Ana, deseja visualizar a nota fiscal eletrônica de serviço?"_s);
  EXPECT_EQ(nfRecPag(), u"LOJA/R1=1 LOJA/R2=1 LOJA/R3= LOJA/R4= OUTRA/R5="_s);
}

}  // namespace
}  // namespace kvtest
