// Building the NF-e of the screen's movement: the checks before building, the
// status service and the state's SVC contingency, the numbering (one posting), and
// the groups identification, issuer, recipient, references, XML readers,
// export and the pickup and delivery places. The items follow in
// NfeMontagem_Itens.cpp, the totals, transport and payments in
// NfeMontagem_Totais.cpp.
#include <QDateTime>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "stock/UntFuncoesEstoque.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/nfe/NfeMontagemRegras.h"
#include "fiscal/nfe/NfeMontagem_Interno.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "common/core/EntradasDoDocumento.h"

namespace nfetela {

namespace {

ParametrosSql chavesMontagem(const QString& empresa, const QString& numero) {
  return {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}};
}

// The key of the movement's own note when it counts as issued (a key stored,
// a state other than pending or DPEC), else empty: the row of its number Nota,
// never a complementary note of it, whose number is its own.
QString chaveDaNotaEmitida(TZConnection* rede, const QString& empresa, const QString& numero, const QString& nota) {
  const QStringList l = sql::Linha(
      rede,
      QStringLiteral("select danfe,autorizacao from danfe where tiponfcnfe='NFE' and empresa=:empresa and "
                     "numero=:numero and notafiscal=:nota order by recno limit 0,1"),
      chavesMontagem(empresa, numero) +
          ParametrosSql{{QStringLiteral("nota"), CompletaZeros(InteiroDoTexto(nota).value_or(0), 8)}});
  if (QStringLiteral("pendente autorização,dpec").contains(l.value(1).trimmed().toLower())) return {};
  return SoNumeros(l.value(0));
}

bool prefixoMontagem(const QString& numero, std::initializer_list<const char*> l) {
  const QString p = numero.left(2).toUpper();
  for (const char* x : l)
    if (p == QLatin1String(x)) return true;
  return false;
}

// "dd/mm/yyyy hh:nn:ss" (or the date alone) as a model date-time; 0 when no date.
TDateTime dataHoraMontagem(const QString& t) {
  const QString s = t.trimmed();
  QDateTime d = QDateTime::fromString(s.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (!d.isValid()) d = QDateTime::fromString(s.left(16), QStringLiteral("dd/MM/yyyy HH:mm"));
  if (!d.isValid()) d = QDateTime(QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
  if (!d.isValid()) d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return d.isValid() ? ParaTDateTime(d) : TDateTime(0);
}

bool isentoMontagem(const QString& ie) {
  const QString u = ie.trimmed().toUpper();
  return u == u"ISENTO" || u == u"ISENTA";
}

}  // namespace

FluxoNFe::ResponsavelTecnico& FluxoNFe::RespTec() {
  static ResponsavelTecnico r;
  return r;
}

QString FluxoNFe::ChaveDanfeDocumento(const QString& empresa, const QString& numero) {
  const QStringList l = sql::Linha(rede_,
                                   QStringLiteral("select danfe,autorizacao from danfe where tiponfcnfe='NFE' and "
                                                  "empresa=:empresa and numero=:numero"),
                                   chavesMontagem(empresa, numero));
  if (l.value(0).trimmed().isEmpty()) return {};
  return l.value(0) + u'(' + l.value(1).toUpper() + u')';
}

void FluxoNFe::GravaConfigFiscal(const QString& id, const QString& coluna, const QString& valor) {
  static const char* colunas[] = {"crt", "nfeambiente", "nfemotivocontingencia", "nfedatahoracontingencia",
                                  "nfetipodanfe", "nfeformaemissao"};
  QString nome;
  for (const char* c : colunas)
    if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) nome = QLatin1String(c);
  if (nome.isEmpty()) return;  // only the operation's own columns
  const bool dataHora = nome == u"nfedatahoracontingencia";
  QVariant v = valor;
  if (dataHora) {
    const QDateTime d = QDateTime::fromString(valor.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    v = d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
  }
  sql::Executa(rede_, QStringLiteral("update configfiscal set %1=:valor where id_empresa=:id").arg(nome),
               {{QStringLiteral("valor"), v}, {QStringLiteral("id"), id}});
  if (nome == u"crt") Estado.Crt = valor;
  else if (nome == u"nfeambiente") Estado.Ambiente = valor.toInt();
  else if (nome == u"nfemotivocontingencia") Doc.EdtMotivoContingencia = valor;
  else if (nome == u"nfedatahoracontingencia") Doc.EdtDataHoraContingencia = valor;
  else if (nome == u"nfetipodanfe") Estado.TipoDanfe = valor.toInt();
  else if (nome == u"nfeformaemissao") Estado.FormaEmissao = valor.toInt();
}

bool FluxoNFe::VerificaCfopDevolucao(const QString& cfop) {
  const QString digitos = SoNumeros(cfop);
  if (digitos.isEmpty() || !CfopDevolucao(digitos.toInt())) return true;
  if (Doc.Finalidade == FinalidadeNFe::Devolucao) {
    const QString refs = sql::Valor(
        rede_, QStringLiteral("select count(*) from nfeconhecimento where numero=:numero and empresa=:empresa"),
        chavesMontagem(Empresa, Numero));
    if (refs.toInt() > 0) return true;
    if (Mensagem(Msg(QStringLiteral(", você está emitindo uma nota de devolução sem informar a nota(s) de "
                                    "referência. Deseja abortar o processo e informar antes de gerar?")),
                 QStringLiteral("Atenção"), QStringLiteral("?")) == u"SIM") {
      PaginaPedida = QStringLiteral("NotaReferenciadas");
      return false;
    }
    return true;
  }
  if (Mensagem(Msg(QStringLiteral(", você está utilizando uma natureza(CFOP) de devolução [") + cfop +
                   QStringLiteral("], mais a finalidade de emissão não está definida para devolução/retorno. Deseja "
                                  "abortar o processo para que você mude a finalidade?")),
               QStringLiteral("Atenção"), QStringLiteral("?")) == u"SIM") {
    PaginaPedida = QStringLiteral("TsWebService");
    return false;
  }
  return true;
}

bool FluxoNFe::TestaStatusSefaz(int tentativas) {
  QString erro;
  for (int i = 0; i < tentativas; ++i) {
    try {
      ConfigurarComponenteNFe();
      return nfe_->WebServices().StatusServico->ExecutarChamada();
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what()).trimmed();
      nfce::pausa(3000);
    }
  }
  Mensagem(Msg(QStringLiteral(", não foi possível conectar a Sefaz com a mensagem:") + erro +
               QStringLiteral(" !!! verifique.")),
           QStringLiteral("Atenção"), QStringLiteral("OK"));
  return false;
}

bool FluxoNFe::avisaSemCertificado(const QString& Empresa) {
  if (nfe_->Configuracoes()->Certificados()->Definido()) return false;
  Mensagem(nfce::AvisoSemCertificado(Apelido(), Empresa), QStringLiteral("Atenção"), QStringLiteral("OK"));
  return true;
}

bool FluxoNFe::statusEContingencia(Montagem&) {
  // Without the company's certificate nothing can be signed, on the state's
  // authority or on its contingency one: the company's emission is not
  // switched to contingency for a call that could never succeed.
  ConfigurarComponenteNFe();
  if (avisaSemCertificado(EmpresaDaNota())) {
    CampoPedido = QStringLiteral("DbgNFE");
    return false;
  }
  // The state's own contingency authority (SVC-AN or SVC-RS).
  const int svc = FormaContingenciaDoEstado(Doc.edtEmitUF);
  if (!TestaStatusSefaz(3) && Estado.FormaEmissao != svc) {
    const QString motivo = TentaConexaoInternet(Apelido(), true)
                               ? QStringLiteral(" nao consigo me conectar com o servidor da Sefaz ")
                               : QStringLiteral(" não consigo conectar na internet ");
    if (Mensagem(Msg(QStringLiteral(", ") + motivo + QStringLiteral(" deseja entrar no servidor de contingência ") +
                     NomeContingencia(svc) + u'?'),
                 QStringLiteral("Atenção"), QStringLiteral("?")) != u"SIM") {
      CampoPedido = QStringLiteral("DbgNFE");
      return false;
    }
    GravaConfigFiscal(Estado.IdEmpresa, QStringLiteral("nfeformaemissao"), QString::number(svc));
    GravaConfigFiscal(Estado.IdEmpresa, QStringLiteral("nfemotivocontingencia"), QStringLiteral("Sem acesso a internet"));
    const MomentoServidor agora = AgoraServidor(rede_);
    GravaConfigFiscal(Estado.IdEmpresa, QStringLiteral("nfedatahoracontingencia"), agora.DataHoraTexto);
    SalvarConfiguracaoIni();
    LerConfiguracao();
    return true;
  }
  const bool emSvc = Estado.FormaEmissao == 5 || Estado.FormaEmissao == 6;
  if (emSvc && TestaStatusSefaz(3) && TentaConexaoInternet(Apelido(), true) &&
      Mensagem(Msg(QStringLiteral(", foi identificado acesso a internet e a Sefaz, deseja sair da contingência?")),
               QStringLiteral("Atenção"), QStringLiteral("?")) == u"SIM") {
    GravaConfigFiscal(Estado.IdEmpresa, QStringLiteral("nfeformaemissao"), QStringLiteral("0"));
    SalvarConfiguracaoIni();
    LerConfiguracao();
  }
  return true;
}

bool FluxoNFe::checagensIniciais(Montagem& m) {
  const ParametrosSql chaves = chavesMontagem(Empresa, Numero);
  // Step 1 to 9: the return CFOP, the regime, the service, the tax-burden table,
  // the buyer's order, SCAN, the note already issued.
  if (!VerificaCfopDevolucao(Doc.EdtCfop)) return false;
  m.SimplesNacional = ConfigRedeAtiva(QStringLiteral("empresasimplesnacional"), Empresa, rede_);
  if (!statusEContingencia(m)) return false;
  const QString uf = Doc.edtEmitUF;
  QString arquivo = ::ArquivoIBPTax(uf);
  if (!m.Ibpt.Abre(arquivo)) {
    AtualizaArquivoIBPTax(uf);
    m.Ibpt.Abre(::ArquivoIBPTax(uf));
  }
  m.IbptCarregada = m.Ibpt.Aberto;
  if (Doc.CknumPedido)
    m.Placa = sql::Valor(rede_, QStringLiteral("select placa from venda where empresa=:empresa and numero=:numero"),
                         chaves);
  if (Doc.Finalidade == FinalidadeNFe::CartaCorrecao) return false;  // the correction letter has its own send
  m.Scan = false;
  if (Estado.FormaEmissao == 2) {
    const int serie = sql::Valor(rede_, QStringLiteral("select serie from %1 where numero=:numero and empresa=:empresa")
                                            .arg(m.Tabela),
                                 chaves)
                          .trimmed()
                          .toInt();
    if (serie < 900 || serie > 999) {
      Mensagem(QStringLiteral("A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!"),
               QStringLiteral("Modo SCAN"), QStringLiteral("OK"));
      return false;
    }
    TWebServices& ws = nfe_->WebServices();
    if (!ws.StatusServico->ExecutarChamada()) throw EKvErro(ws.StatusServico->Mensagem);
    nfe_->Configuracoes()->WebServices()->Ambiente = Estado.Ambiente != 0 ? taHomologacao : taProducao;
    nfe_->Configuracoes()->Geral()->FormaEmissao = teSCAN;
    ws.StatusServico->ExecutarChamada();
    Respostas = ws.StatusServico->RetornoServico;
    MostrarRespostaXml();
    const int cstat = ws.StatusServico->cStat;
    if (cstat == 107) m.Scan = true;
    else if (cstat == 113 || cstat == 114) {
      Mensagem(ws.StatusServico->xMotivo, QStringLiteral("Modo SCAN"), QStringLiteral("OK"));
      return false;
    }
  }
  if (Doc.Finalidade != FinalidadeNFe::Complementar) CarregarNotaSelecionada();
  MostraAlerta(QString());
  NotaJaEmitida = false;
  // The note's number and random code are digits the program writes (empty until drawn).
  if (InteiroDoTexto(Doc.EdtNumeroNF).value_or(0) > 0) {
    if (ChaveDanfeDocumento(Empresa, Numero).isEmpty()) {
      const QStringList sc = sql::Linha(
          rede_, QStringLiteral("select serie,cnf from %1 where numero=:numero and empresa=:empresa").arg(m.Tabela),
          chaves);
      const QString xml = LocalizaXmlBackup(SoNumeros(Doc.edtEmitCNPJ), Doc.EdtNumeroNF, QStringLiteral("55"),
                                            sc.value(0), sc.value(1));
      // Recorded as the NF-e it is (the program-wide routine records NFC-e rows).
      if (!xml.isEmpty()) GravaDanfeBackup(xml, Empresa, Doc.EdtClienteBase, Doc.EdtNumeroNF, Numero, Doc.EdtMaquina);
    }
    // The row of the movement's own note: a complementary note of it, pending
    // or not, says nothing of it.
    NotaJaEmitida = !chaveDaNotaEmitida(rede_, Empresa, Numero, Doc.EdtNumeroNF).isEmpty();
  }
  // Step 10 and 11: the movement's model. Not over the note another
  // workstation numbered the movement with since this screen read it (an
  // NFC-e, a CF-e): that model stays, and the check below refuses this one.
  if (!m.Previa)
    sql::Executa(rede_,
                 QStringLiteral("update %1 set modelo='55',tipoemissaonota='P' where recno=:recno and (nf is null or "
                                "trim(leading '0' from trim(nf))='' or coalesce(trim(modelo),'') in ('','55'))")
                     .arg(m.Tabela),
                 {{QStringLiteral("recno"), m.RecnoMovimento}});
  ConfigurarComponenteNFe();
  if (!m.Previa) {
    const QString modelo = sql::Valor(rede_, QStringLiteral("select modelo from %1 where recno=:recno").arg(m.Tabela),
                                      {{QStringLiteral("recno"), m.RecnoMovimento}})
                               .trimmed();
    if (!modelo.isEmpty() && modelo != u"55") {
      Mensagem(QStringLiteral("O modelo precisa ser preenchido com 55 !"), QStringLiteral("NFC-e"), QStringLiteral("OK"));
      return false;
    }
  }
  // Step 12: an issued note is printed instead (with the issuing of the note).
  if (NotaJaEmitida && m.Remetente != RemetenteNFe::Complementar) {
    ReimprimirEmitida = true;
    return false;
  }
  const QString ordem = Doc.EdtOrdem.trimmed().isEmpty() ? QStringLiteral("codigo") : Doc.EdtOrdem.trimmed();
  // Step 13: taxes typed by hand on some items only.
  if (!m.Previa) {
    const QList<QStringList> itens = sql::Linhas(
        rede_,
        QString(
            QStringLiteral(
                "select coalesce(upper(useraltbasereg),'')='S' from %1 where numero=:numero and empresa=:empresa and tipo<>'R'") +
            nfce::ForaDaTroca() +
            QStringLiteral(" "
                           "order by %2,recno"))
            .arg(m.TabelaItens, ordem),
        chaves);
    for (int i = 1; i < itens.size(); ++i)
      if (itens[i].value(0) != itens[i - 1].value(0)) {
        if (Mensagem(Msg(QStringLiteral(", existem itens que foram preenchidos tributos manualmente e outros itens "
                                        "serão calculados automaticamente. Recomendamos preencher todos os tributos dos "
                                        "itens manualmente ou deixar que o sistema calcule todos automaticamente, "
                                        "deseja continuar?")),
                     QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM")
          return false;
        break;
      }
  }
  // Step 14: PIS and COFINS codes required.
  if (ConfigRedeAtiva(QStringLiteral("nfeexigepiscofins"), QString(), rede_) &&
      !sql::Valor(
           rede_,
           QString(QStringLiteral("select recno from %1 where numero=:numero and empresa=:empresa and tipo<>'R'") +
                   nfce::ForaDaTroca() +
                   QStringLiteral(" and "
                                  "(piscst='' or piscst is null or cofcst='' or cofcst is null) limit 1"))
               .arg(m.TabelaItens),
           chaves)
           .isEmpty()) {
    CampoPedido = QStringLiteral("DbgNFE");
    Mensagem(Msg(QStringLiteral(", existem lançamentos sem definição de código Pis ou cofins, foi configurado que não "
                                "é possível emitir NFE sem esses códigos!")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  return true;
}

// The next NF-e number of the company, six digits, inside the caller's posting.
static QString sorteiaNumeroNFe(const SorteioNumero& quem, const QString& empresa) {
  QString erro;
  const QString nf = ProximoNumeroConexao(quem, empresa, QStringLiteral("NFE"), QStringLiteral("danfe"), &erro);
  if (nf.isEmpty()) throw EDatabaseError(QStringLiteral("Numeração da NF-e: ") + erro);
  return nfcetela::NumeroSorteadoDaNota(nf);
}

QString NumeraNotaComplementarNFe(const SorteioNumero& quem, const QString& empresa) {
  QString nf;
  ExecutaLancamento([&] { nf = sorteiaNumeroNFe(quem, empresa); }, quem.Conexao);
  return nf;
}

QString NumeraMovimentoNFe(const SorteioNumero& quem, const QString& empresa, const QString& numero,
                           const QString& tabela, const QString& recno, const QString& modelo) {
  TZConnection* c = quem.Conexao;
  QString nf;
  ExecutaLancamento(
      [&] {
        nf = sorteiaNumeroNFe(quem, empresa);
        // Only the movement the screen built, still of its company and number
        // and without a number, takes it: one another workstation numbered
        // since keeps its note; one it switched to another company (or whose
        // company it renamed) or deleted would take a note of a company that
        // no longer holds it, its receivables, under the new name, keeping
        // none. This draw is undone with the posting.
        if (ExecutaSqlLancamentoContando(
                QStringLiteral("update %1 set nf=:nf,modelo=:modelo,tiponota='E' where recno=:recno and "
                               "empresa=:empresa and numero=:numero and (nf is null or trim(leading '0' from "
                               "trim(nf))='')")
                    .arg(tabela),
                {{QStringLiteral("nf"), nf},
                 {QStringLiteral("modelo"), modelo},
                 {QStringLiteral("recno"), recno},
                 {QStringLiteral("empresa"), empresa},
                 {QStringLiteral("numero"), numero}},
                c) == 0) {
          const QStringList agora =
              sql::Linha(c,
                         QStringLiteral("select nf,empresa,numero,empresa=:empresa and numero=:numero from %1 where "
                                        "recno=:recno for update")
                             .arg(tabela),
                         {{QStringLiteral("recno"), recno},
                          {QStringLiteral("empresa"), empresa},
                          {QStringLiteral("numero"), numero}});
          const QString fim = QStringLiteral(" em outra estação enquanto esta a montava: nada foi numerado nem "
                                             "enviado aqui, abra o movimento de novo");
          if (agora.isEmpty())
            throw ERecusaLancamento(QStringLiteral("o movimento [") + numero + QStringLiteral("] foi excluído") + fim);
          if (agora.value(3) != u"1")
            throw ERecusaLancamento(QStringLiteral("o movimento [") + numero +
                                    QStringLiteral("] não está mais na empresa [") + empresa +
                                    QStringLiteral("] (agora [") + agora.value(2).trimmed() +
                                    QStringLiteral("] na empresa [") + agora.value(1).trimmed() +
                                    QStringLiteral("]): foi trocado de empresa") + fim);
          throw ERecusaLancamento(QStringLiteral("o movimento [") + numero + QStringLiteral("] recebeu a nota fiscal [") +
                                  agora.value(0).trimmed() + u']' + fim);
        }
        sql::Executa(c,
                     QStringLiteral("update recpag set nf=:nf where ") +
                         CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("doc")) +
                         QStringLiteral(" and empresa=:empresa"),
                     {{QStringLiteral("nf"), nf}, {QStringLiteral("doc"), numero},
                      {QStringLiteral("empresa"), empresa}});
      },
      c);
  return nf;
}

bool FluxoNFe::numeracao(Montagem& m) {
  // A complementary note of a movement already issued is a note of its own:
  // with the issued note's number and code its key would be that note's, which
  // the authority refuses as a duplicate. It takes the next number and a code
  // of its own; the movement, its receivables and its note keep theirs, and
  // the note refers to the issued one by its key. The movement's note is the
  // row of its number, never a complementary note left pending by an earlier send.
  const QString daNota =
      !m.Previa && m.Remetente == RemetenteNFe::Complementar && InteiroDoTexto(Doc.EdtNumeroNF).value_or(0) > 0
          ? chaveDaNotaEmitida(rede_, Empresa, Numero, Doc.EdtNumeroNF)
          : QString();
  if (!daNota.isEmpty()) {
    // A complementary note of it an earlier send left pending (refused, or
    // still in the authority's batch) is sent again as itself, with its number,
    // its code and its row: a new number would leave that one unused, or make
    // a second complementary note of one the authority may have authorised.
    const QStringList pendente = sql::Linha(
        rede_,
        QStringLiteral("select recno,notafiscal,danfe from danfe where tiponfcnfe='NFE' and empresa=:empresa and "
                       "numero=:numero and notafiscal<>:nota and autorizacao='Pendente Autorização' order by recno "
                       "desc limit 0,1"),
        chavesMontagem(Empresa, Numero) +
            ParametrosSql{{QStringLiteral("nota"), CompletaZeros(InteiroDoTexto(Doc.EdtNumeroNF).value_or(0), 8)}});
    const QString chavePendente = SoNumeros(pendente.value(2));
    Envio.NumeroDoMovimento = Doc.EdtNumeroNF;
    Envio.CodigoDoMovimento = Doc.Edt_Cnf;
    Envio.ChaveReferenciada = daNota;
    if (chavePendente.size() == 44 && InteiroDoTexto(pendente.value(1)).value_or(0) > 0) {
      Doc.EdtNumeroNF = nfcetela::NumeroNotaMovimento(InteiroDoTexto(pendente.value(1)).value_or(0));
      Doc.Edt_Cnf = chavePendente.mid(35, 8);
      Envio.RecnoDanfe = pendente.value(0);
    } else {
      Doc.EdtNumeroNF = NumeraNotaComplementarNFe(SorteioDaSessao(sessao_), Empresa);
      Doc.Edt_Cnf.clear();
    }
  }
  // Step 15: the number, the movement's nf, model and kind and its receivables'
  // nf as one posting; a later end leaves the number used.
  if (!m.Previa && InteiroDoTexto(Doc.EdtNumeroNF).value_or(0) <= 0) {
    try {
      Doc.EdtNumeroNF =
          NumeraMovimentoNFe(SorteioDaSessao(sessao_), Empresa, Numero, m.Tabela, m.RecnoMovimento, m.Modelo);
    } catch (const ERecusaLancamento& e) {
      Mensagem(Msg(QStringLiteral(", ") + e.mensagem()), QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    }
  }
  // Step 16: the contingency confirmed and logged.
  if (Estado.FormaEmissao != 0) {
    if (Mensagem(Msg(QStringLiteral(", a forma de emissão fiscal está para [contingência] desta forma o prazo para "
                                    "posterior envio à sua secretaria estadual é de total responsabilidade do emitente, "
                                    "deseja continuar?")),
                 QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
      CampoPedido = QStringLiteral("DbgNFE");
      return false;
    }
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"),
             QStringLiteral("Usuário ") + Apelido() +
                 QStringLiteral(" Confirmou a utilização do modo Contingência para a nota de número [") +
                 Doc.EdtNumeroNF +
                 QStringLiteral("], ciente que seu posterior envio a sua secretaria estadual de origem é de sua "
                                "inteira responsabilidade!"));
  }
  return true;
}

bool FluxoNFe::identificacao(Montagem& m) {
  const DocumentoNFe& d = Doc;
  TNFe& n = m.Nota->NFe;
  bool ok = false;
  const ParametrosSql chaves = chavesMontagem(Empresa, Numero);
  n.ide.natOp = sql::Valor(rede_, QStringLiteral("select descricao from natureza where codigo=:c"),
                           {{QStringLiteral("c"), d.EdtCfop}});
  n.ide.nNF = InteiroDoTexto(d.EdtNumeroNF).value_or(0);
  Doc.Edt_Cnf = QString::number(CodigoNumericoDaNota(InteiroDoTexto(Doc.Edt_Cnf).value_or(0), n.ide.nNF));
  // The movement keeps the code of its own note (a complementary note's is its own).
  if (Envio.NumeroDoMovimento.isEmpty())
    sql::Executa(rede_, QStringLiteral("update %1 set cnf=:cnf where recno=:recno").arg(m.Tabela),
                 {{QStringLiteral("cnf"), Doc.Edt_Cnf.trimmed()}, {QStringLiteral("recno"), m.RecnoMovimento}});
  n.ide.cNF = InteiroDoTexto(Doc.Edt_Cnf).value_or(0);
  n.ide.verProc = VersaoPrograma.isEmpty() ? QStringLiteral("1.0") : VersaoPrograma;
  const int serie =
      sql::Valor(rede_, QStringLiteral("select serie from %1 where numero=:numero and empresa=:empresa").arg(m.Tabela),
                 chaves)
          .trimmed()
          .toInt();
  n.ide.serie = serie < 1 ? 1 : serie;
  // A movement not issued yet is dated now, the server's clock in the issuer's
  // zone (the screen showed the moment it opened).
  const QString emissao = sql::Valor(rede_, QStringLiteral("select emissao from %1 where recno=:recno").arg(m.Tabela),
                                     {{QStringLiteral("recno"), m.RecnoMovimento}});
  if (emissao.trimmed().isEmpty()) {
    const MomentoServidor agora =
        AgoraServidor(rede_, FusoDFe(nfe_->Configuracoes()->WebServices()->TimeZoneConf, d.edtEmitUF));
    if (d.EdtHoraSaida.trimmed() == d.EdtDataEmissao.section(u' ', 1, 1)) {
      Doc.EdtDataSaida = agora.DataTexto;
      Doc.EdtHoraSaida = agora.DataHoraTexto.section(u' ', 1, 1);
    }
    Doc.EdtDataEmissao = agora.DataHoraTexto;
  }
  n.ide.dhEmi = dataHoraMontagem(d.EdtDataEmissao);
  if (!d.EdtDataSaida.trimmed().isEmpty())
    n.ide.dhSaiEnt = dataHoraMontagem(d.EdtDataSaida.trimmed() + u' ' + d.EdtHoraSaida.trimmed());
  n.ide.cUF = d.edtEmitCodCidade.left(2).toInt();
  n.ide.cMunFG = d.edtEmitCodCidade.toInt();
  QString idDest = d.EdtDestIdDest.trimmed();
  if (idDest.isEmpty())
    idDest = d.EdtClienteUf.toUpper() == u"EX" ? QStringLiteral("3")
             : d.EdtClienteUf != d.edtEmitUF  ? QStringLiteral("2")
                                              : QStringLiteral("1");
  n.ide.idDest = StrToDestinoOperacao(ok, idDest);
  // A typed destination that is none of the three codes is refused: read as
  // the first it would send an interstate sale as an internal one.
  if (!ok) {
    Mensagem(Msg(QStringLiteral(", o ID Dest [") + idDest +
                 QStringLiteral("] deve ser 1 (operação interna), 2 (operação interestadual) ou 3 (operação com "
                                "exterior), verifique!")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  if (Estado.FormaEmissao != 0) {
    if (d.EdtMotivoContingencia.trimmed().isEmpty()) {
      Mensagem(Msg(QStringLiteral(", para contingência é necessário preencher o motivo, data e hora que entrou em "
                                  "contingência. Operação abortada!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    }
    const TDateTime cont = dataHoraMontagem(d.EdtDataHoraContingencia);
    if (cont == 0) {
      Mensagem(QStringLiteral("'") + d.EdtDataHoraContingencia + QStringLiteral("' não é uma data e hora válida"),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      return false;
    }
    n.ide.dhCont = cont;
    n.ide.xJust = d.EdtMotivoContingencia;
  }
  n.ide.finNFe = d.Finalidade == FinalidadeNFe::Complementar ? fnComplementar
                 : d.Finalidade == FinalidadeNFe::Devolucao  ? fnDevolucao
                                                             : fnNormal;
  // Authorised XML readers.
  if (d.LboxCpjCnpjAutXml.isEmpty()) {
    Mensagem(QStringLiteral("Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!"),
             QStringLiteral("Atenção!"), QStringLiteral("OK"));
    PaginaPedida = QStringLiteral("TbCpfCnpjAutXML");
    CampoPedido = QStringLiteral("EdtCnpjCpfAutXML");
    return false;
  }
  for (const QString& l : d.LboxCpjCnpjAutXml) n.autXML.Add()->CNPJCPF = l;
  // Referenced documents.
  const QList<QStringList> refs =
      sql::Linhas(rede_,
                  QStringLiteral("select chvacesso,tipo,uf,mesemis,cnpj,inscestadual,modelo,serie,numeronf,numecf,numcoo "
                                 "from nfeconhecimento where numero=:numero and empresa=:empresa order by recno"),
                  chaves);
  int quantas = 0;
  for (const QStringList& r : refs) {
    if (++quantas > 5000) {
      Mensagem(QStringLiteral("Quantidade máxima de ocorrências de NFref atingido."), QStringLiteral("Atenção!"),
               QStringLiteral("OK"));
      return false;
    }
    TNFrefCollectionItem* ref = n.ide.NFref.Add();
    const QString tipo = r.value(1).trimmed();
    if (!r.value(0).trimmed().isEmpty()) {
      // A key chosen as a CT-e on the references page is stored as an NF-e's
      // (no kind): its model tells it, sent as an NF-e it would name no note.
      (nfcetela::ChaveDeCTe(r.value(0)) ? ref->refCTe : ref->refNFe) = r.value(0).trimmed();
    } else if (tipo == u"Nota Fiscal") {
      // The model and series typed on the references page: the paper note of
      // that number in another series is another note.
      const nfcetela::NotaPapelReferenciada papel = nfcetela::NotaPapelDaReferencia(r.value(6), r.value(7), r.value(8), r.value(3));
      if (!papel.Recusa.isEmpty()) {
        PaginaPedida = QStringLiteral("NotaReferenciadas");
        Mensagem(Msg(QStringLiteral(", ") + papel.Recusa), QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      ref->refNF.cUF = UFtoCUF(r.value(2));
      ref->refNF.AAMM = papel.AAMM;
      ref->refNF.CNPJ = SoNumeros(r.value(4)).rightJustified(14, u'0');
      ref->refNF.mod = papel.Modelo;
      ref->refNF.serie = papel.Serie;
      ref->refNF.nNF = papel.Numero;
    } else if (tipo == u"Produtor") {
      const nfcetela::NotaPapelReferenciada produtor =
          nfcetela::NotaProdutorDaReferencia(r.value(6), r.value(7), r.value(8), r.value(3));
      if (!produtor.Recusa.isEmpty()) {
        PaginaPedida = QStringLiteral("NotaReferenciadas");
        Mensagem(Msg(QStringLiteral(", ") + produtor.Recusa), QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      ref->refNFP.cUF = UFtoCUF(r.value(2));
      ref->refNFP.AAMM = produtor.AAMM;
      ref->refNFP.CNPJCPF = r.value(4);
      ref->refNFP.IE = r.value(5);
      ref->refNFP.mod = QString::asprintf("%02d", produtor.Modelo);
      ref->refNFP.serie = produtor.Serie;
      ref->refNFP.nNF = produtor.Numero;
    } else if (tipo == u"Cupom") {
      ref->refECF.mod = StrToECFModRef(ok, r.value(6));
      ref->refECF.nECF = r.value(9);
      ref->refECF.nCOO = r.value(10);
    }
  }
  // A complementary note refers to the note it complements, also when the
  // references page does not list it.
  const QString& complementada = Envio.ChaveReferenciada;
  bool referida = complementada.isEmpty();
  for (int i = 0; !referida && i < n.ide.NFref.Count(); ++i)
    referida = SoNumeros(n.ide.NFref.Items(i)->refNFe) == complementada;
  if (!referida) {
    if (n.ide.NFref.Count() >= 5000) {
      Mensagem(QStringLiteral("Quantidade máxima de ocorrências de NFref atingido."), QStringLiteral("Atenção!"),
               QStringLiteral("OK"));
      return false;
    }
    n.ide.NFref.Add()->refNFe = complementada;
  }
  n.ide.tpNF = prefixoMontagem(Numero, {"CP", "DV", "EI", "CC"}) ? tnfEntrada : tnfSaida;
  // Issuer.
  n.emit.CNPJCPF = SoNumeros(d.edtEmitCNPJ);
  n.emit.IE = SoNumeros(d.edtEmitIE);
  if (!d.edtEmitIESubstituicao.trimmed().isEmpty()) n.emit.IEST = SoNumeros(d.edtEmitIESubstituicao);
  n.emit.xNome = d.edtEmitRazao;
  n.emit.xFant = d.edtEmitFantasia;
  n.emit.enderEmit.fone = d.edtEmitFone;
  n.emit.enderEmit.CEP = SoNumeros(d.edtEmitCEP).toInt();
  n.emit.enderEmit.xLgr = d.edtEmitLogradouro;
  n.emit.enderEmit.nro = d.edtEmitNumero;
  n.emit.enderEmit.xCpl = d.edtEmitComp;
  n.emit.enderEmit.xBairro = d.edtEmitBairro;
  n.emit.enderEmit.cMun = d.edtEmitCodCidade.toInt();
  n.emit.enderEmit.xMun = d.edtEmitCidade;
  n.emit.enderEmit.UF = d.edtEmitUF;
  n.emit.CRT = Estado.Crt == u"1" ? crtSimplesNacional : Estado.Crt == u"2" ? crtSimplesExcessoReceita : crtRegimeNormal;
  n.ide.indFinal = d.CkConsumidorFinal ? cfConsumidorFinal : cfNao;
  n.ide.indPres = StrToPresencaComprador(ok, IndicadorPresenca(d.CbIndPress));
  // Recipient. "ISENTO" or "ISENTA" is exempt (indIEDest 2) without IE: the
  // layout's recipient IE holds digits only.
  const QString cnpj = SoNumeros(d.EdtClienteCnpj);
  const QString ieDigitos = SoNumeros(d.EdtClienteInscricao);
  const bool isento = isentoMontagem(d.EdtClienteInscricao);
  n.dest.ISUF = d.EdtClienteSuframa;
  // The foreign recipient's id, of the party of the note's company as loaded:
  // a trade name another shop's party bears too (entered first) would give it
  // that party's id.
  const auto idEstrangeiro = [&] {
    return sql::Valor(rede_,
                      QStringLiteral("select identificaestrangeiro from %1 where fantasia=:f").arg(TabelaLocais()) +
                          EmpresaPrimeiroSql(),
                      {{QStringLiteral("f"), d.EdtClienteFantasia}, {QStringLiteral("empresa"), Empresa}});
  };
  if (!cnpj.isEmpty()) {
    n.dest.CNPJCPF = cnpj;
    if (d.EdtClienteUf.toUpper() != u"EX") {
      if (isento) n.dest.indIEDest = iieIsento;
      else if (ieDigitos.isEmpty()) n.dest.indIEDest = iieNaoContribuinte;
      else {
        n.dest.IE = ieDigitos;
        n.dest.indIEDest = iieContribuinte;
      }
    } else {
      n.dest.indIEDest = iieNaoContribuinte;
      n.dest.idEstrangeiro = idEstrangeiro();
    }
  } else {
    n.dest.CNPJCPF = SoNumeros(d.EdtClienteCpf);
    if (isento) n.dest.indIEDest = iieIsento;
    else if (!ieDigitos.isEmpty()) {
      n.dest.IE = ieDigitos;
      n.dest.indIEDest = iieContribuinte;
    } else n.dest.indIEDest = iieNaoContribuinte;
    if (d.EdtClienteUf.toUpper() == u"EX") {
      n.dest.indIEDest = iieNaoContribuinte;
      n.dest.idEstrangeiro = idEstrangeiro();
    }
  }
  n.dest.enderDest.CEP = SoNumeros(d.EdtClienteCep).toInt();
  n.dest.enderDest.xLgr = d.EdtClienteEndereco;
  n.dest.enderDest.nro = d.EdtClienteNumero;
  n.dest.enderDest.xCpl.clear();
  n.dest.enderDest.xBairro = d.EdtClienteBairro;
  n.dest.enderDest.cMun = d.EdtClienteCodigoCidade.toInt();
  n.dest.enderDest.xMun = d.EdtClienteCidade;
  n.dest.enderDest.UF = d.EdtClienteUf;
  n.dest.enderDest.fone = d.EdtClienteTelefone;
  n.dest.xNome = d.EdtClienteRazaoSocial;
  n.dest.email = d.EdtClienteEmail;
  // Export.
  if (d.EdtCfop.startsWith(u'7')) {
    n.exporta.UFSaidaPais = d.ExportarEdtUFSaida;
    n.exporta.xLocExporta = d.ExportarEdtLocalSaida;
  }
  const QString pais = sql::Valor(rede_, QStringLiteral("select codigo from pais where pais=:p"),
                                  {{QStringLiteral("p"), d.EdtClientePais}});
  if (!pais.isEmpty() && !d.EdtClientePais.trimmed().isEmpty()) {
    n.dest.enderDest.xPais = d.EdtClientePais;
    n.dest.enderDest.cPais = pais.toInt();
  } else {
    n.dest.enderDest.xPais = QStringLiteral("BRASIL");
    n.dest.enderDest.cPais = 1058;
  }
  // The header row.
  const QVariantList cab = nfce::LinhaValores(
      rede_, QStringLiteral("select total,descontototal from %1 where empresa=:empresa and numero=:numero").arg(m.Tabela),
      chaves);
  m.Total = cab.value(0).toDouble();
  m.Desconto = cab.value(1).toDouble();
  // Pickup (1) and delivery (2) places.
  const QString chave = RecipienteFornecedor(Numero) ? QStringLiteral("id_fornecedor") : QStringLiteral("id_cliente");
  for (int tipo = 1; tipo <= 2; ++tipo) {
    const QStringList e = sql::Linha(rede_,
                                     QStringLiteral("select tabelacadastro,id_clifor from enderecodanfe where "
                                                    "id_movimento=:mov and tabelamov=:tab and retiradaentrada=:tipo"),
                                     {{QStringLiteral("mov"), m.RecnoMovimento},
                                      {QStringLiteral("tab"), m.Tabela},
                                      {QStringLiteral("tipo"), QString::number(tipo)}});
    if (e.isEmpty()) continue;
    const QString tabela = e.value(0).trimmed().toLower();
    if (tabela != u"cliente" && tabela != u"fornec") continue;  // only the two registers
    const QStringList r = sql::Linha(
        rede_,
        QStringLiteral("select nome,cgc,cpf,inscricaoestadual,endereco,numero,bairro,cidade,pais,uf,fonecomercial,"
                       "referencia from %1 where %2=:id")
            .arg(tabela, chave),
        {{QStringLiteral("id"), e.value(1)}});
    if (r.isEmpty()) continue;
    TRetirada& l = tipo == 1 ? n.retirada : n.entrega;
    l.xNome = r.value(0);
    l.CNPJCPF = !SoNumeros(r.value(1)).isEmpty() ? SoNumeros(r.value(1)) : SoNumeros(r.value(2));
    l.IE = SoNumeros(r.value(3));
    l.xLgr = r.value(4);
    l.nro = r.value(5);
    l.xCpl = r.value(11);
    l.xBairro = r.value(6);
    l.cMun = CodigoMunicipio(rede_, r.value(9), r.value(7)).toInt();
    l.xMun = r.value(7);
    l.UF = r.value(9);
    const QString cp = sql::Valor(rede_, QStringLiteral("select codigo from pais where pais=:p"),
                                  {{QStringLiteral("p"), r.value(8)}});
    l.cPais = cp.isEmpty() ? 1058 : cp.toInt();
    l.xPais = r.value(8);
    l.fone = r.value(10);
  }
  return true;
}

bool FluxoNFe::MontarNFe(RemetenteNFe remetente) {
  Montagem m;
  m.Remetente = remetente;
  m.Previa = remetente == RemetenteNFe::Visualizar;
  m.Tabela = Doc.EdtArquivo.isEmpty() ? TabelaDoMovimento(Numero) : Doc.EdtArquivo;
  m.TabelaItens = m.Tabela + QStringLiteral("det");
  m.Prefixo = Numero.left(2).toUpper();
  PaginaPedida.clear();
  CampoPedido.clear();
  ReimprimirEmitida = false;
  // The amounts typed on the screen: one that is no amount stops the note on its field.
  const std::pair<const QString*, const char*> valores[] = {
      {&Doc.EdtAcrescimoTotal, "EdtAcrescimoTotal"}, {&Doc.EdtImportacao, "EdtImportacao"},
      {&Doc.EdtValorImportacao, "EdtValorImportacao"}, {&Doc.EdtFreteValor, "EdtFreteValor"},
      {&Doc.EdtFreteValorComplementar, "EdtFreteValorComplementar"}, {&Doc.edtBaseCalcIcms, "edtBaseCalcIcms"},
      {&Doc.edtValoricms, "edtValoricms"}, {&Doc.EdtBaseCalcIcmsSt, "EdtBaseCalcIcmsSt"},
      {&Doc.edtValoricmsSt, "edtValoricmsSt"}, {&Doc.EdtValorIPI, "EdtValorIPI"}, {&Doc.EdtTotalNota, "EdtTotalNota"}};
  const QStringList rotulos = {QStringLiteral("Acréscimo"),      QStringLiteral("Importação"),
                               QStringLiteral("Valor da importação"), QStringLiteral("Valor do Frete"),
                               QStringLiteral("Valor do Frete"), QStringLiteral("Base ICMS"),
                               QStringLiteral("Valor ICMS"),     QStringLiteral("Base ICMS ST"),
                               QStringLiteral("Valor ICMS ST"),  QStringLiteral("Valor IPI"),
                               QStringLiteral("Total da nota")};
  std::vector<std::pair<QString, QString>> lidos;
  for (int i = 0; i < rotulos.size(); ++i) lidos.emplace_back(*valores[i].first, rotulos[i]);
  if (const nfcetela::ValorRecusado r = nfcetela::RecusaValoresDaTela(Apelido(), lidos); !r.Mensagem.isEmpty()) {
    Mensagem(r.Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"));
    CampoPedido = QString::fromLatin1(valores[r.Indice].second);
    return false;
  }
  m.RecnoMovimento = sql::Valor(rede_, QStringLiteral("select recno from %1 where empresa=:empresa and numero=:numero")
                                           .arg(m.Tabela),
                                chavesMontagem(Empresa, Numero));
  if (!checagensIniciais(m) || !numeracao(m)) return false;
  // Step 17: one note in the component, with its defaults.
  nfe_->NotasFiscais().Clear();
  m.Nota = nfe_->NotasFiscais().Add();
  m.Nota->NFe.ide.mod = 55;
  // Step 18 to 20.
  if (!identificacao(m) || !itens(m) || !totais(m) || !transporteEPagamentos(m)) return false;
  Scan = m.Scan;
  return true;
}

}  // namespace nfetela
