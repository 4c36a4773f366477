// The national NFS-e provider against the local stand-in of the API, on the
// test server's shop: the batch of a service order made into the signed DPS,
// sent synchronously (the note in the answer) and asynchronously (the DPS's
// identifier as the protocol, "in processing" until the query finds the note),
// and every way a send or a query fails shown as a failure with its reason
// and the file that holds the answer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"

#include "fiscal/nfse/NFSeEnvio.h"
#include "fiscal/nfse/NFSeLote.h"
#include "fiscal/nfse/NFSeTelaRegras.h"
#include "fiscal/nfse/tests/NFSeLojaTeste.h"
#include "fiscal/nfse/tests/NFSeNacionalTeste.h"
#include "platform/KvArquivos.h"
#include "platform/KvFiscalUtil.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

class EnvioNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    nfse::preparaLojaNFSe(p);
    api.inicia();
  }
  // The movement's batch made into the DPS, signed when asked.
  ::nfse::ConversaoNFSe converte(const QString& numero, bool assinar = true) {
    const SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
    ::nfse::AberturaNFSe a;
    EXPECT_TRUE(::nfse::AbreMovimentoNFSe(s, u"LOJA"_s, numero, u"DENTRO"_s, QString(), a));
    tela = a.Tela;
    EXPECT_TRUE(::nfse::GerarLoteTx2(s.Rede, SorteioDaSessao(s), tela, pasta(), QDateTime::currentDateTime()));
    return provedor()->ConverteLote(::nfse::ArquivoLoteTx2(pasta()), assinar);
  }
  std::unique_ptr<::nfse::ProvedorNFSe> provedor() {
    ::nfse::ContextoEnvioNFSe c;
    c.Rede = p.rede();
    c.Empresa = u"LOJA"_s;
    c.PastaPrograma = pasta();
    c.Enderecos = api.enderecos();
    c.DeslocamentoUtc = -3 * 3600;
    return ::nfse::ProvedorNacional(c);
  }
  static QString pasta() { return CaminhoPrograma(QString()); }

  Partida p;
  NFSeNacionalTeste api{nfse::pastaSchemasNFSe()};
  ::nfse::TelaNFSe tela;
};

TEST_F(EnvioNFSe, AssincronoGuardaOProtocoloEAConsultaTrazANotaDepoisDoProcessamento) {
  const ::nfse::ConversaoNFSe dps = converte(u"OS-000012"_s);
  ASSERT_TRUE(dps.Ok) << dps.Erro.toStdString();
  api.defineConsultasEmProcessamento(1);

  const ::nfse::ResultadoNFSe envio = provedor()->EnviaAssincrono(dps.Xml);
  EXPECT_EQ(envio.Status, ::nfse::StatusSucesso) << envio.Motivo.toStdString();
  EXPECT_FALSE(envio.Falhou());
  EXPECT_TRUE(envio.Protocolo.startsWith(u"DPS"_s));
  EXPECT_EQ(envio.Retorno, envio.Protocolo);
  ASSERT_EQ(api.requisicoes().size(), 1u);
  const RequisicaoNFSe rq = api.requisicoes().front();
  EXPECT_TRUE(rq.esquemaValido) << rq.errosEsquema.toStdString();
  EXPECT_TRUE(rq.assinaturasValidas);
  EXPECT_EQ(rq.cnpjCliente, u"11222333000181"_s);

  const ::nfse::ResultadoNFSe pendente = provedor()->ConsultaProtocolo(envio.Protocolo);
  EXPECT_EQ(pendente.Status, ::nfse::StatusEmProcessamento);
  EXPECT_EQ(::nfse::LinhasResultadoNotas(pendente), QStringList{u"Status: EMPROCESSAMENTO"_s});

  const ::nfse::ResultadoNFSe nota = provedor()->ConsultaProtocolo(envio.Protocolo);
  ASSERT_EQ(nota.Status, ::nfse::StatusSucesso) << nota.Motivo.toStdString();
  ASSERT_EQ(nota.Notas.size(), 1);
  const ::nfse::NotaNFSe& n = nota.Notas.front();
  EXPECT_EQ(n.NumeroNFSe, u"1"_s);
  EXPECT_EQ(n.Cnpj, u"11222333000181"_s);
  EXPECT_EQ(n.InscricaoMunicipal, u"123456"_s);
  EXPECT_EQ(n.NumeroRps, u"77"_s);
  EXPECT_EQ(n.CodigoVerificacao.size(), 50);
  EXPECT_EQ(nota.Retorno, api.nota(u"1"_s));
  const QStringList linhas = ::nfse::LinhasResultadoNotas(nota);
  EXPECT_EQ(linhas.value(0), u"Status: SUCESSO"_s);
  EXPECT_TRUE(linhas.contains(u"Número da NFS-e: 1"_s));
  EXPECT_EQ(linhas.value(linhas.size() - 2), u"================================================"_s);
  EXPECT_TRUE(nota.Csv.contains(u";1;"_s));
}

TEST_F(EnvioNFSe, SincronoTrazANotaNaResposta) {
  const ::nfse::ConversaoNFSe dps = converte(u"OS-000013"_s);
  ASSERT_TRUE(dps.Ok) << dps.Erro.toStdString();
  const ::nfse::ResultadoNFSe r = provedor()->EnviaSincrono(dps.Xml);
  ASSERT_EQ(r.Status, ::nfse::StatusSucesso) << r.Motivo.toStdString();
  ASSERT_EQ(r.Notas.size(), 1);
  EXPECT_EQ(r.Notas.front().NumeroRps, u"78"_s);
  EXPECT_EQ(r.Retorno, api.nota(r.Notas.front().NumeroNFSe));
  EXPECT_TRUE(r.Protocolo.startsWith(u"DPS"_s));
  // The same DPS again is the authority's duplicate, not a second note.
  const ::nfse::ResultadoNFSe de_novo = provedor()->EnviaSincrono(dps.Xml);
  EXPECT_EQ(de_novo.Status, ::nfse::StatusErro);
  EXPECT_TRUE(de_novo.Motivo.startsWith(u"E0014 - DPS já processada"_s)) << de_novo.Motivo.toStdString();
  EXPECT_EQ(api.notasGeradas(), 1);
}

// An answer about another DPS (the issuer's other RPS) gives the RPS sent or
// asked for neither that DPS's protocol nor its note: the send and the query
// fail naming both, so the screen stores nothing.
TEST_F(EnvioNFSe, RespostaDeOutraDpsNaoEAceita) {
  const ::nfse::ConversaoNFSe a = converte(u"OS-000012"_s);
  ASSERT_TRUE(a.Ok) << a.Erro.toStdString();
  const ::nfse::ResultadoNFSe notaA = provedor()->EnviaSincrono(a.Xml);
  ASSERT_EQ(notaA.Status, ::nfse::StatusSucesso) << notaA.Motivo.toStdString();
  const ::nfse::ConversaoNFSe b = converte(u"OS-000013"_s);
  ASSERT_TRUE(b.Ok) << b.Erro.toStdString();
  const QString idB = QRegularExpression(uR"re(<infDPS[^>]*\sId="([^"]+)")re"_s).match(b.Xml).captured(1);
  ASSERT_FALSE(idB.isEmpty());
  ASSERT_NE(idB, notaA.Protocolo);
  struct Caso {
    const char* nome;
    bool soANota;  // the answer names b's DPS and carries a's note
    std::function<::nfse::ResultadoNFSe()> chamada;
  };
  const std::vector<Caso> casos = {
      {"envio síncrono", false, [&] { return provedor()->EnviaSincrono(b.Xml); }},
      {"envio assíncrono", false, [&] { return provedor()->EnviaAssincrono(b.Xml); }},
      {"consulta do protocolo", false, [&] { return provedor()->ConsultaProtocolo(idB); }},
      {"envio síncrono com a nota da outra", true, [&] { return provedor()->EnviaSincrono(b.Xml); }},
      {"consulta com a nota da outra", true, [&] { return provedor()->ConsultaProtocolo(idB); }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    api.respondeComoOutraDps(notaA.Protocolo, k.soANota);
    const ::nfse::ResultadoNFSe r = k.chamada();
    EXPECT_EQ(r.Status, ::nfse::StatusErro);
    EXPECT_TRUE(r.Falhou());
    EXPECT_TRUE(r.Notas.isEmpty());
    EXPECT_NE(r.Protocolo, notaA.Protocolo);
    EXPECT_TRUE(r.Motivo.contains(notaA.Protocolo) && r.Motivo.contains(idB) &&
                r.Motivo.endsWith(u"nada foi gravado"_s))
        << r.Motivo.toStdString();
  }
}

// Each failure is a failure: status ERRO, the "-1;" return naming the file that
// holds the answer (or the failure to get one), and the reason.
TEST_F(EnvioNFSe, FalhasDeEnvioEConsulta) {
  const ::nfse::ConversaoNFSe assinada = converte(u"OS-000012"_s);
  ASSERT_TRUE(assinada.Ok) << assinada.Erro.toStdString();
  const ::nfse::ConversaoNFSe semAssinatura = provedor()->ConverteLote(::nfse::ArquivoLoteTx2(pasta()), false);
  ASSERT_TRUE(semAssinatura.Ok) << semAssinatura.Erro.toStdString();
  struct Caso {
    const char* nome;
    std::function<::nfse::ResultadoNFSe()> chamada;
    QString motivo;  // the reason begins so
  };
  const std::vector<Caso> casos = {
      {"rejeitada",
       [&] {
         api.programaRejeicao(u"E0312"_s, u"Código de tributação nacional inexistente"_s, u"cTribNac"_s);
         return provedor()->EnviaAssincrono(assinada.Xml);
       },
       u"E0312 - Código de tributação nacional inexistente (cTribNac)"_s},
      {"sem assinatura", [&] { return provedor()->EnviaSincrono(semAssinatura.Xml); }, u"E"_s},
      {"protocolo que não é identificador",
       [&] { return provedor()->ConsultaProtocolo(u"../nfse/1"_s); }, u"protocolo inválido"_s},
      {"servidor fora do ar",
       [&] {
         api.para();
         return provedor()->EnviaAssincrono(assinada.Xml);
       },
       u"Erro de comunicação"_s},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ::nfse::ResultadoNFSe r = c.chamada();
    EXPECT_EQ(r.Status, ::nfse::StatusErro);
    EXPECT_TRUE(r.Falhou());
    EXPECT_TRUE(r.Motivo.startsWith(c.motivo)) << r.Motivo.toStdString();
    EXPECT_TRUE(r.Notas.isEmpty());
    EXPECT_EQ(r.Retorno, u"-1;"_s + r.ArquivoResposta);
    EXPECT_TRUE(QFile::exists(r.ArquivoResposta));
    EXPECT_TRUE(r.ArquivoResposta.startsWith(::nfse::PastaLogNFSe(pasta())));
    EXPECT_EQ(::nfse::LinhasResultadoEnvio(r).value(0), u"Status: ERRO"_s);
  }
  EXPECT_EQ(api.notasGeradas(), 0);
  // The invalid protocol never reached the server.
  for (const RequisicaoNFSe& rq : api.requisicoes()) EXPECT_FALSE(rq.caminho.contains(u".."_s));
}

// A log folder that cannot take the answer's file: the result is what the
// server answered all the same, the file's failure is in the log, and the
// screen's text of a failed send says the answer was not written (never that
// it is in a file that does not exist). The generation's XML copy that cannot
// be written goes to the log as well.
TEST_F(EnvioNFSe, RespostaQueNaoPodeSerGravadaEDita) {
  const ::nfse::ConversaoNFSe dps = converte(u"OS-000012"_s);
  ASSERT_TRUE(dps.Ok) << dps.Erro.toStdString();
  const QString pastaLog = ::nfse::PastaLogNFSe(pasta());
  QDir(pastaLog).removeRecursively();
  {
    QFile f(pastaLog);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const auto logs = [&] {
    return p
        .valor(u"select count(*) from "_s + TabelaLogAtual +
               u" where operacao='NFSe' and detalhe like '%não foi possível gravar o arquivo "_s + pastaLog + u"/%'"_s)
        .toInt();
  };
  struct Caso {
    const char* nome;
    std::function<::nfse::ResultadoNFSe()> chamada;
    int status;
  };
  const Caso casos[] = {
      {"nota gerada", [&] { return provedor()->EnviaSincrono(dps.Xml); }, ::nfse::StatusSucesso},
      {"recusada",
       [&] {
         api.programaRejeicao(u"E0312"_s, u"Código de tributação nacional inexistente"_s, u"cTribNac"_s);
         return provedor()->EnviaAssincrono(dps.Xml);
       },
       ::nfse::StatusErro},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int antes = logs();
    const ::nfse::ResultadoNFSe r = c.chamada();
    EXPECT_EQ(r.Status, c.status) << r.Motivo.toStdString();
    EXPECT_FALSE(QFile::exists(r.ArquivoResposta) && QFileInfo(r.ArquivoResposta).isFile());
    EXPECT_TRUE(r.FalhaArquivo.startsWith(u"não foi possível gravar o arquivo "_s + r.ArquivoResposta + u": "_s))
        << r.FalhaArquivo.toStdString();
    EXPECT_EQ(logs(), antes + 1);
    const QString texto = ::nfse::TextoFalhaEnvioNFSe(r, false);
    EXPECT_EQ(texto, u"Envio de RPS sem sucesso. A resposta do servidor não foi gravada no arquivo de log: "_s +
                         r.FalhaArquivo);
  }
  // The generation's XML copy, for whoever looks: the log too.
  const QString copia = ::nfse::ArquivoXmlTemporarioNFSe(pasta());
  QFile::remove(copia);
  ASSERT_TRUE(QDir().mkpath(copia + u"/dentro"_s));
  EXPECT_FALSE(::nfse::GravaXmlTemporarioNFSe(pasta(), dps.Xml));
  EXPECT_EQ(
      p.valor(
          u"select count(*) from "_s + TabelaLogAtual +
          u" where operacao='NFSe' and detalhe like '%XML da geração não gravado: não foi possível gravar o arquivo "_s +
          copia + u":%'"_s),
      u"1"_s);
  QDir(copia).removeRecursively();
}

// Another shop's customer bears the taker's name (FILIAL's, entered first, of
// another CNPJ): the note's taker is the customer of its company, where it was
// FILIAL's; a name only FILIAL's customer bears is still hers.
TEST_F(EnvioNFSe, TomadorDaEmpresaDaNota) {
  p.executa(u"update cliente set empresa='LOJA',recno=recno+100000 where fantasia='DENTRO'"_s);
  p.executa(u"insert into cliente (fantasia,nome,cgc,uf,cidade,empresa,recno) values "
            "('DENTRO','Outro Tomador','11.111.111/0001-91','PR','Curitiba','FILIAL',1),"
            "('SOFILIAL','Só da Filial','22.333.444/0001-81','PR','Curitiba','FILIAL',2)"_s);
  const struct {
    const char16_t *parte, *razao, *cnpj;
  } casos[] = {{u"DENTRO", u"Cliente Dentro Ltda", u"12.345.678/0001-95"},
               {u"SOFILIAL", u"So da Filial", u"22.333.444/0001-81"}};
  for (const auto& c : casos) {
    ::nfse::AberturaNFSe a;
    ASSERT_TRUE(::nfse::AbreMovimentoNFSe(SessaoCaixaDosGlobais(SessaoDoPrograma()), u"LOJA"_s, u"OS-000012"_s,
                                          QString::fromUtf16(c.parte), QString(), a));
    EXPECT_EQ(a.Tela.ClienteRazaoSocial, QString::fromUtf16(c.razao));
    EXPECT_EQ(kvfiscal::SomenteDigitos(a.Tela.ClienteCnpj), kvfiscal::SomenteDigitos(QString::fromUtf16(c.cnpj)));
  }
}

// The protocol, emission and kind are written once: a later send of a movement
// that has its emission leaves them as they were.
TEST_F(EnvioNFSe, ProtocoloGravadoSoEnquantoNaoHaEmissao) {
  ::nfse::AberturaNFSe a;
  ASSERT_TRUE(::nfse::AbreMovimentoNFSe(SessaoCaixaDosGlobais(SessaoDoPrograma()), u"LOJA"_s, u"OS-000012"_s,
                                        u"DENTRO"_s, QString(), a));
  ASSERT_TRUE(::nfse::GravaProtocoloNFSe(p.rede(), a.Tela, u"DPS1"_s));
  const QString primeiro =
      p.valor(u"select concat(protocolo,'|',tiponota,'|',emissao) from os where numero='OS-000012'"_s);
  EXPECT_TRUE(primeiro.startsWith(u"DPS1|E|20"_s)) << primeiro.toStdString();
  EXPECT_TRUE(::nfse::GravaProtocoloNFSe(p.rede(), a.Tela, u"DPS2"_s));
  EXPECT_EQ(p.valor(u"select concat(protocolo,'|',tiponota,'|',emissao) from os where numero='OS-000012'"_s), primeiro);
  EXPECT_EQ(p.valor(u"select concat(protocolo,'|',emissao is null) from os where numero='OS-000013'"_s), u"|1"_s);
}

// A movement stored with its emission (a till's sale is) still keeps the protocol
// of its first batch, or the batch could not be queried once the screen closed;
// its emission and kind stay as they were, and a later send keeps that protocol.
TEST_F(EnvioNFSe, ProtocoloGravadoNoMovimentoQueJaTemEmissao) {
  p.executa(u"update os set emissao='2026-12-01 10:00:00',tiponota='',protocolo='' where numero='OS-000012'"_s);
  ::nfse::AberturaNFSe a;
  ASSERT_TRUE(::nfse::AbreMovimentoNFSe(SessaoCaixaDosGlobais(SessaoDoPrograma()), u"LOJA"_s, u"OS-000012"_s,
                                        u"DENTRO"_s, QString(), a));
  const QString consulta = u"select concat(protocolo,'|',coalesce(tiponota,''),'|',emissao) from os where numero='OS-000012'"_s;
  for (const QString& protocolo : {u"DPS1"_s, u"DPS2"_s}) {
    SCOPED_TRACE(protocolo.toStdString());
    ASSERT_TRUE(::nfse::GravaProtocoloNFSe(p.rede(), a.Tela, protocolo));
    EXPECT_EQ(p.valor(consulta), u"DPS1||2026-12-01 10:00:00"_s);
  }
}

}  // namespace
}  // namespace kvtest
