// The notes addressed to the company: the distribution service of the test
// authority stored in danfemanifesto, the recipient's events, the hand-over to
// the purchase entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeManifesto.h"
#include "fiscal/nfe/tests/NfeEntradaXmlTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/EstMovSessao.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvRelogioTeste.h"

using namespace kvtest::entrada;
using nfemanifesto::EventoManifesto;

namespace {

class Manifesto : public CenarioEntrada {
protected:
  void SetUp() override {
    CenarioEntrada::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    p.executa("delete from danfemanifesto");
    nfeentrada::ConfiguraComponenteCaptura(comp_, QStringLiteral("LOJA"), QString(), &KvDb->Rede);
    empresa_ = nfemanifesto::LeEmpresaManifesto(&KvDb->Rede, QStringLiteral("LOJA"));
  }
  // A supplier's note to the shop, authorised by the authority; its key.
  QString notaAutorizada(int nNF) {
    NotaXml n;
    n.nNF = nNF;
    EXPECT_FALSE(aut->registraNota(nfeAssinada(n)).isEmpty());
    return chaveXml(n);
  }
  QString linhas() const {
    return p.valor("select coalesce(group_concat(concat(nf,':',manifdestconfirmacao,':',length(coalesce(xml,''))>0,':',"
                   "situacao) order by nsu),'') from danfemanifesto");
  }
  nfemanifesto::ResultadoDistribuicao listar() {
    return nfemanifesto::ListarXmlDestinatario(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_);
  }
  const nfemanifesto::LinhaManifesto* linha(const QString& nf) {
    lista_ = nfemanifesto::ListaManifesto(&KvDb->Rede, QStringLiteral("LOJA"));
    for (const auto& l : lista_)
      if (l.Nf == nf) return &l;
    return nullptr;
  }
  void distribuicaoValida() {
    int pedidos = 0;
    for (const auto& r : aut->requisicoes())
      if (r.servico == QLatin1String("NFeDistribuicaoDFe") || r.servico == QLatin1String("NFeRecepcaoEvento")) {
        ++pedidos;
        EXPECT_TRUE(r.esquemaValido) << r.servico.toStdString() << r.errosEsquema.join(u'\n').toStdString();
      }
    EXPECT_GT(pedidos, 0);
  }

  TKvNFe comp_;
  nfemanifesto::EmpresaManifesto empresa_;
  QList<nfemanifesto::LinhaManifesto> lista_;
};

TEST_F(Manifesto, ResumoDepoisNotaCompletaLotesE137) {
  // A note whose signature the chain does not hold arrives as a summary only.
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoIniPrograma());
  ini.WriteString(QStringLiteral("nfecaptura"), QStringLiteral("CadeiaIcpBrasil"),
                  kvtest::certificadosTeste().arquivo(QStringLiteral("outraca.crt")));
  ini.GravaArquivo(ArquivoIniPrograma());
  notaAutorizada(301);
  auto r = listar();
  EXPECT_EQ(r.cStat, 138);
  EXPECT_EQ(linhas(), QStringLiteral("301:N:0:Autorizada"));
  ini.WriteString(QStringLiteral("nfecaptura"), QStringLiteral("CadeiaIcpBrasil"), kvtest::certificadosTeste().ca());
  ini.GravaArquivo(ArquivoIniPrograma());
  // Asked again by its NSU, the whole note completes the row.
  nfemanifesto::ConsultarDistribuicaoDFe(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, QString(),
                                         linha("301")->Nsu);
  EXPECT_EQ(linhas(), QStringLiteral("301:C:1:Autorizada"));

  // Nothing new: 137, the table as it was.
  const QString antes = linhas();
  r = listar();
  EXPECT_EQ(r.cStat, 137);
  EXPECT_EQ(linhas(), antes);

  // Several batches: every note arrives in one listing.
  aut->defineLoteDistribuicao(2);
  for (int nf : {302, 303, 304, 305}) notaAutorizada(nf);
  r = listar();
  EXPECT_GE(r.Rodadas, 2);
  EXPECT_EQ(linhas(), QStringLiteral("301:C:1:Autorizada,302:C:1:Autorizada,303:C:1:Autorizada,304:C:1:Autorizada,"
                                     "305:C:1:Autorizada"));
  distribuicaoValida();
}

// The window lists the company's 50 latest notes, oldest first: the note a
// listing brings after the fiftieth is shown, the oldest one leaves the list,
// and another company's newer note is not there.
TEST_F(Manifesto, ListaMostraAsCinquentaNotasMaisRecentes) {
  p.executa("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,nf,nsu,dhemi,situacao,manifdestconfirmacao) "
            "select 'LOJA','11444777000161',lpad(seq,44,'0'),seq,seq,'2026-01-01'+interval seq day,'Autorizada','N' "
            "from seq_1_to_51");
  p.executa("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,nf,nsu,dhemi,situacao,manifdestconfirmacao) "
            "values ('OUTRA','11444777000161',lpad(99,44,'0'),99,99,'2027-01-01','Autorizada','N')");
  const auto l = nfemanifesto::ListaManifesto(&KvDb->Rede, QStringLiteral("LOJA"));
  ASSERT_EQ(l.size(), 50);
  EXPECT_EQ(l.first().Nf, QStringLiteral("2"));
  EXPECT_EQ(l.last().Nf, QStringLiteral("51"));
  EXPECT_EQ(l.last().DhEmi, QStringLiteral("21/02/2026 00:00:00"));
}

// "12" stores a note of the listing (the row in its posting, not yet committed)
// while "a0" lists the same notes: "a0" waits for it and completes that row
// instead of storing a twin.
TEST_F(Manifesto, ListagemAoMesmoTempoNoutraEstacaoGuardaANotaUmaVez) {
  const QString chave = notaAutorizada(311);
  kvtest::DuasEstacoes e(p.amb);
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {QStringLiteral("select recno from danfemanifesto where chavedfe='%1' for update").arg(chave),
       QStringLiteral("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,nf,nsu,situacao,manifdestconfirmacao) "
                      "values ('LOJA','%1','%2',311,1,'Autorizada','N')")
           .arg(chave.mid(6, 14), chave)},
      QStringLiteral("for update"), [&] { EXPECT_EQ(listar().cStat, 138); }));
  EXPECT_EQ(linhas(), QStringLiteral("311:C:1:Autorizada"));
}

// A company without its certificate: the query of the notes addressed to it and
// a manifest event each say the certificate is missing, and where to define
// it, instead of a failed call; the authority is not called.
TEST_F(Manifesto, SemCertificadoDizOndeDefinirSemChamarAAutoridade) {
  notaAutorizada(451);
  listar();
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  nfeentrada::ConfiguraComponenteCaptura(comp_, QStringLiteral("LOJA"), QString(), &KvDb->Rede);
  aut->limpaRequisicoes();
  const QStringList aviso{QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                         "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão Definir "
                                         "Certificado) !!!")};
  p.roteiro.limpa();
  EXPECT_FALSE(nfemanifesto::EnviarManifestacao(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, linha("451"),
                                                EventoManifesto::Ciencia));
  EXPECT_EQ(p.roteiro.textos(), aviso);
  p.roteiro.limpa();
  EXPECT_FALSE(
      nfemanifesto::ConsultarDistribuicaoDFe(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, QString(), QString())
          .Ok);
  EXPECT_EQ(p.roteiro.textos(), aviso);
  EXPECT_TRUE(aut->requisicoes().empty());
}

// The queries at the authority warn of a missing certificate naming the user
// they are given, whatever user the program holds.
TEST_F(Manifesto, AvisoSemCertificadoNomeiaOUsuarioDado) {
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  nfeentrada::ConfiguraComponenteCaptura(comp_, QStringLiteral("LOJA"), QString(), &KvDb->Rede);
  kvtest::ProgramaAoContrario contrario;
  p.roteiro.limpa();
  EXPECT_FALSE(nfemanifesto::ListarXmlDestinatario(comp_, &KvDb->Rede, QStringLiteral("bia"), empresa_).Ok);
  EXPECT_FALSE(
      nfemanifesto::ConsultarDistribuicaoDFe(comp_, &KvDb->Rede, QStringLiteral("bia"), empresa_, QString(), QString())
          .Ok);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList(2, QStringLiteral("bia, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                          "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão Definir "
                                          "Certificado) !!!")));
}

TEST_F(Manifesto, EventosRegistradosDesconhecimentoPerguntadoEMarcaMantida) {
  notaAutorizada(401);
  notaAutorizada(402);
  listar();
  for (EventoManifesto ev : {EventoManifesto::Confirmacao, EventoManifesto::Ciencia}) {
    p.roteiro.limpa();
    EXPECT_TRUE(nfemanifesto::EnviarManifestacao(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, linha("401"), ev));
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("cStat: 135"))) << p.roteiro.textos().last().toStdString();
    EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("Evento: ") + nfemanifesto::CodigoEvento(ev)));
  }
  // Either question answered "NAO" sends nothing.
  const size_t enviados = aut->requisicoes().size();
  for (const char* primeira : {"NAO", "SIM"}) {
    p.roteiro.responde(QString::fromLatin1(primeira));
    if (QLatin1String(primeira) == u"SIM") p.roteiro.responde(QStringLiteral("NAO"));
    EXPECT_FALSE(nfemanifesto::EnviarManifestacao(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, linha("402"),
                                                  EventoManifesto::Desconhecimento));
  }
  EXPECT_EQ(aut->requisicoes().size(), enviados);
  // A non-recognition the authority refuses is reported and leaves the row as it was.
  const QString antes = linha("402")->Flag;
  aut->programaEvento(650, QStringLiteral("Rejeição: CNPJ do autor do evento inválido"));
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.responde(QStringLiteral("SIM"));
  nfemanifesto::EnviarManifestacao(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, linha("402"),
                                   EventoManifesto::Desconhecimento);
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("cStat: 650")))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(linha("402")->Flag, antes);
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(nfemanifesto::EnviarManifestacao(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, linha("402"),
                                               EventoManifesto::Desconhecimento));
  EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("cStat: 135")));
  // The mark stays through the refresh by its NSU and a new listing.
  EXPECT_EQ(linha("402")->Flag, QStringLiteral("D"));
  nfemanifesto::ConsultarDistribuicaoDFe(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, QString(), QString());
  EXPECT_EQ(linha("402")->Flag, QStringLiteral("D"));
  distribuicaoValida();

  // "Gerar compra": the note of a row with its XML is handed over; a row marked
  // "D" or without XML is refused.
  const QString arquivo = nfemanifesto::ArquivoParaCompra(&KvDb->Rede, QStringLiteral("ana"), *linha("401"));
  ASSERT_FALSE(arquivo.isEmpty());
  EXPECT_TRUE(arquivo.endsWith(linha("401")->Chave + QStringLiteral(".xml")));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(nfeentrada::LeNotaFornecedor(f.readAll(), kvtest::certificadosTeste().ca()).Aceita());
  f.close();
  // Its file that cannot be written (a folder in its place) is told as such,
  // not as an XML not available.
  ASSERT_TRUE(QFile::remove(arquivo));
  ASSERT_TRUE(QDir().mkpath(arquivo + QStringLiteral("/dentro")));
  p.roteiro.limpa();
  EXPECT_TRUE(nfemanifesto::ArquivoParaCompra(&KvDb->Rede, QStringLiteral("ana"), *linha("401")).isEmpty());
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ana , não foi possível gravar o arquivo ") + arquivo +
                                                  QStringLiteral(": ")))
      << p.roteiro.ultima().texto.toStdString();
  QDir(arquivo).removeRecursively();
  p.roteiro.limpa();
  EXPECT_TRUE(nfemanifesto::ArquivoParaCompra(&KvDb->Rede, QStringLiteral("ana"), *linha("402")).isEmpty());
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("Desconhecimento")));
  // A row with its XML whose mark is still "N" is refused too.
  p.executa("update danfemanifesto set manifdestconfirmacao='N' where nf=401");
  EXPECT_TRUE(nfemanifesto::ArquivoParaCompra(&KvDb->Rede, QStringLiteral("ana"), *linha("401")).isEmpty());
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("não está disponível")));

  // The filter with only a situation lists every company's rows of it.
  p.executa("update danfemanifesto set empresa='OUTRA' where nf=401");
  QString erro;
  EXPECT_EQ(nfemanifesto::FiltraManifesto(&KvDb->Rede, {}, &erro).size(), 2);
  nfemanifesto::FiltroManifesto f2;
  f2.Inicio = QStringLiteral("31/02/2026");
  EXPECT_TRUE(nfemanifesto::FiltraManifesto(&KvDb->Rede, f2, &erro).isEmpty());
  EXPECT_EQ(erro, QStringLiteral("a data de emissão início "));
}

// The list read here, the non-recognition of a note sent at the other
// workstation meanwhile: "Gerar compra" on the row as the list still shows it
// refuses the entry, as on the row marked "D", and hands no file over.
// The recipient's event carries the server's moment, whatever this computer's
// clock says (here a day ahead of the server).
TEST_F(Manifesto, EventoNoMomentoDoServidor) {
  notaAutorizada(411);
  listar();
  const QDateTime servidor = QDateTime::currentDateTime().addDays(-1);
  kvtest::FixaRelogio(servidor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  aut->limpaRequisicoes();
  EXPECT_TRUE(nfemanifesto::EnviarManifestacao(comp_, &KvDb->Rede, QStringLiteral("ana"), empresa_, linha("411"),
                                               EventoManifesto::Ciencia));
  QStringList dias;
  for (const auto& r : aut->requisicoes())
    if (r.servico.contains(QStringLiteral("Evento"))) {
      const QString m = QString::fromUtf8(r.mensagem);
      const qsizetype i = m.indexOf(QStringLiteral("<dhEvento>"));
      dias << (i < 0 ? QString() : m.mid(i + 10, 10));
    }
  TZQuery q(&KvDb->Rede);
  q.SQL.Add(QStringLiteral("set timestamp=default"));
  q.ExecSQL();
  EXPECT_EQ(dias, QStringList{servidor.toString(QStringLiteral("yyyy-MM-dd"))});
}

TEST_F(Manifesto, GerarCompraRecusaANotaDesconhecidaEmOutraEstacao) {
  kvtest::DuasEstacoes estacoes(p.amb);
  notaAutorizada(411);
  listar();
  const nfemanifesto::LinhaManifesto lida = *linha("411");
  ASSERT_EQ(lida.Flag, QStringLiteral("C"));
  ASSERT_TRUE(lida.TemXml);
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.responde(QStringLiteral("SIM"));
  ASSERT_TRUE(nfemanifesto::EnviarManifestacao(comp_, estacoes.B.Rede.get(), QStringLiteral("bia"), empresa_, &lida,
                                               EventoManifesto::Desconhecimento));
  ASSERT_EQ(estacoes.B.valor("select manifdestconfirmacao from danfemanifesto where nf=411"), QStringLiteral("D"));
  const QString arquivo = nfeentrada::PastaXmlCompra() + u'/' + lida.Chave + QStringLiteral(".xml");
  QFile::remove(arquivo);
  p.roteiro.limpa();
  EXPECT_TRUE(nfemanifesto::ArquivoParaCompra(&KvDb->Rede, QStringLiteral("ana"), lida).isEmpty());
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ana , o esta nota foi informado o Desconhecimento, neste caso não será possível continuar "
                           "com a entrada dessa nota!"));
  EXPECT_FALSE(QFile::exists(arquivo));
}

// A note fetched by its access key with the company's certificate is saved in
// the purchase folder under its infNFe Id ("NFe" + key + ".xml"); a DANFE
// attached to the component of the fetch takes the company's decimal places of
// the INI (at least 0 and 2).
TEST_F(Manifesto, XmlBaixadoPelaChaveComONomeDoIdECasasDoDanfe) {
  const QString chave = notaAutorizada(501);
  const QString arquivo =
      nfeentrada::BaixaXmlPorChave(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("LOJA"), chave);
  EXPECT_EQ(arquivo, nfeentrada::PastaXmlCompra() + QStringLiteral("/NFe") + chave + QStringLiteral(".xml"))
      << p.roteiro.textos().join(u'\n').toStdString();
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(nfeentrada::LeNotaFornecedor(f.readAll(), nfeentrada::CadeiaCertificados()).Aceita());
  f.close();
  QFile::remove(arquivo);

  const QString ini = nfetela::ArquivoIniNFe();
  struct Caso {
    const char *qtde, *venda;
    int casasQtde, casasVenda;
  } casos[] = {{"3", "4", 3, 4}, {"-2", "1", 0, 2}, {nullptr, nullptr, 0, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.casasQtde);
    QFile::remove(ini);
    if (c.qtde) {
      TKvIniMemoria i;
      i.WriteString(QStringLiteral("LOJA"), QStringLiteral("casasqtde"), QLatin1String(c.qtde));
      i.WriteString(QStringLiteral("LOJA"), QStringLiteral("casasvenda"), QLatin1String(c.venda));
      ASSERT_TRUE(i.GravaArquivo(ini));
    }
    TKvNFe comp;
    TKvNFeDANFeRL danfe;
    danfe.Componente = &comp;
    comp.DANFE = &danfe;
    nfeentrada::ConfiguraComponenteCaptura(comp, QStringLiteral("LOJA"), chave, &KvDb->Rede);
    EXPECT_EQ(danfe.Opcoes.CasasQtde, c.casasQtde);
    EXPECT_EQ(danfe.Opcoes.CasasVenda, c.casasVenda);
  }
  QFile::remove(ini);

  // Without the company's certificate: said as such, nobody called, no file.
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  aut->limpaRequisicoes();
  p.roteiro.limpa();
  EXPECT_TRUE(nfeentrada::BaixaXmlPorChave(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("LOJA"), chave)
                  .isEmpty());
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ana, a empresa [LOJA] não tem certificado digital definido: defina-o no cadastro da empresa "
                        "(Tabelas, Relação de empresas do grupo, botão Definir Certificado) !!!"});
  EXPECT_FALSE(QFileInfo::exists(arquivo));
}

}  // namespace

// The filter's dates as the mask edits hand them over: a field left wholly empty
// ("//") asks nothing, where it was refused as no date; the day's first place left
// blank (" 5/03/2026", "5/03/2026") is the 5th, where one was dropped and the other
// refused; a date typed in part ("  /03/2026") is refused naming its field, where it
// was dropped without a word and more was listed than asked.
TEST_F(Manifesto, DatasDoFiltroComoAMascaraAsEntrega) {
  p.executa("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,nf,nsu,dhemi,situacao,manifdestconfirmacao) values "
            "('LOJA','11444777000161',lpad(1,44,'0'),1,1,'2026-03-02 10:00','Autorizada','N'),"
            "('LOJA','11444777000161',lpad(2,44,'0'),2,2,'2026-03-05 10:00','Autorizada','N'),"
            "('LOJA','11444777000161',lpad(3,44,'0'),3,3,'2026-03-09 10:00','Autorizada','N')");
  struct Caso {
    const char *inicio, *fim;
    const char* notas;  // the notes listed, or the field refused
  } casos[] = {{"//", "//", "1,2,3"},
               {"  /  /    ", "", "1,2,3"},
               {" 5/03/2026", "//", "2,3"},
               {"5/03/2026", "", "2,3"},
               {"//", " 5/03/2026", "1,2"},
               {"//", "5/3/2026", "1,2"},
               {"  /03/2026", "//", "a data de emissão início "},
               {"/03/2026", "", "a data de emissão início "},
               {"", "  /03/2026", "a data de emissão fim"},
               {"", "_5/03/2026", "a data de emissão fim"},
               {"", "05/03/", "a data de emissão fim"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + " .. " + c.fim);
    nfemanifesto::FiltroManifesto f;
    f.Inicio = QLatin1String(c.inicio);
    f.Fim = QLatin1String(c.fim);
    QString erro;
    QStringList notas;
    for (const auto& l : nfemanifesto::FiltraManifesto(&KvDb->Rede, f, &erro)) notas << l.Nf;
    notas.sort();
    EXPECT_EQ(erro.isEmpty() ? notas.join(u',') : erro, QString::fromUtf8(c.notas));
  }
}
