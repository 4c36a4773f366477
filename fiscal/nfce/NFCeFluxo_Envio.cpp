// Build and send of the NFC-e screen: online or offline, the document already
// issued, the numbering, the note of the screen, the preview, and the sending by
// emission type (normal, FS-DA, offline; SVC-AN is no form of the NFC-e) with the
// register's rows.
#include <QDir>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesGenericas_Log.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "common/core/EntradasDoDocumento.h"

namespace nfcetela {

namespace {

using sqltexto::q;

}  // namespace

void FluxoNFCe::progresso(const QString& texto) {
  if (!Silencioso()) MostraProgresso(QStringLiteral("Gerando NFCe..."), QStringLiteral("andamento"), texto, 1, 7);
}

void FluxoNFCe::fechaProgresso() {
  if (!Silencioso()) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
}

// A printer that fails is told and the flow goes on: the note is recorded all the same.
void FluxoNFCe::imprime(int vias) {
  if (Silencioso()) return;
  try {
    for (int i = 0; i < vias; ++i) ctx_->KvNFCe().NotasFiscais().Imprimir();
  } catch (const std::exception& e) {
    fechaProgresso();
    Mensagem(Apelido() + QStringLiteral(", erro ao imprimir NFCE: \r\n") + QString::fromUtf8(e.what()),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
  }
}

void FluxoNFCe::recusa(const QString& texto, const QString& titulo) {
  fechaProgresso();
  Mensagem(texto, titulo, QStringLiteral("OK"));
  throw EAbort();
}

void FluxoNFCe::gravaEmissao(int tipo) {
  ctx_->GravaConfigFiscalNFCe(ctx_->ConfigNFCe.RecnoEmpresa, QStringLiteral("nfceformaemissao"), QString::number(tipo));
  if (tipo == 8) {
    ctx_->GravaConfigFiscalNFCe(ctx_->ConfigNFCe.RecnoEmpresa, QStringLiteral("nfcemotivocontingencia"),
                                Doc.EdtMotivoContingencia);
    // The moment as the screen shows it ("19/12/2026 13:20:46"): the setting's writer
    // turns it into the column's form (turned twice it was no date, and lost).
    ctx_->GravaConfigFiscalNFCe(ctx_->ConfigNFCe.RecnoEmpresa, QStringLiteral("nfcedatahoracontingencia"),
                                Doc.EdtDataHoraContingencia);
  }
  bool ok = false;
  ctx_->KvNFCe().Configuracoes()->Geral()->FormaEmissao = StrToTpEmis(ok, QString::number(tipo + 1));
}

double FluxoNFCe::momentoContingencia(double Emissao) const {
  const QDateTime m = MomentoContingencia(Doc.EdtDataHoraContingencia);
  return m.isValid() ? ParaTDateTime(m) : Emissao;
}

void FluxoNFCe::ValidarCodigoTributario() {
  if (Numero.left(2).toUpper() == u"FR") return;
  const bool retido = ConfigRedeAtiva(QStringLiteral("CalcularIcmsRetido"), Empresa, rede_);
  const QString tpNF = QStringList{"CP", "DV", "EI", "CC"}.contains(Numero.left(2).toUpper()) ? QStringLiteral("0")
                                                                                              : QStringLiteral("1");
  for (const nfce::LinhaSelect& item : nfce::LinhasSelect(
           rede_,
           QString(QStringLiteral("select icms,IcmsSubstituicao,natureza,codigo,sittrib from %1det where numero=%2 and "
                                  "empresa=%3 and tipo<>'R'") +
                   nfce::ForaDaTroca() + QStringLiteral(" order by recno"))
               .arg(Doc.EdtArquivo, q(Numero), q(Empresa)))) {
    const QStringList& i = item.Textos;
    ItemTributario t;
    t.TextoIcms = i.value(0).trimmed();
    t.Icms = item.Numero(0);
    t.IcmsSt = item.Numero(1);
    t.Cfop = i.value(2).trimmed().isEmpty() ? Doc.EdtCfop : i.value(2).trimmed();
    t.Produto = i.value(3);
    t.Cst = i.value(4).trimmed();
    t.TpNF = tpNF;
    t.CalcularIcmsRetido = retido;
    t.Modelo65 = ctx_->KvNFCe().Configuracoes()->Geral()->ModeloDF() == moNFCe;
    for (const QString& pergunta : PerguntasCodigoTributario(t, Apelido()))
      if (Mensagem(pergunta, QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM") {
        fechaProgresso();
        throw EAbort();
      }
  }
}

void FluxoNFCe::CriarEnviar(bool previa) {
  using namespace nfce;
  // The screen opened from the menu (to list or to configure) holds no movement:
  // there is nothing to build, and neither the authority is asked nor the
  // company's emission switched to contingency for it.
  if (Numero.trimmed().isEmpty()) {
    Mensagem(Apelido() + QStringLiteral(", nenhum movimento foi carregado na tela para gerar a NFC-e !!!"),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return;
  }
  TKvNFe& nfe = ctx_->KvNFCe();
  const MarcaEmissao marca(*ctx_);
  ctx_->Ger.Interativo = !Silencioso();
  if (!Silencioso()) MostraProgresso(QStringLiteral("Gerando NFCe..."), QStringLiteral("criar"), QString(), 0, 7);
  // The component from the company's settings; the document's values come from the screen.
  const SessaoCaixa sessao = Sessao();
  VendaNFCe preparacao = vendaDaSessao();
  preparacao.RecipienteDaTela = true;  // the recipient is the screen's (its load's)
  ctx_->PreparaNFCe(Empresa, Numero, preparacao);
  TConfiguracoesNFe* cfg = nfe.Configuracoes();
  // Without the company's certificate nothing can be signed, online or in
  // contingency: that is said as such, before the authority is called, instead
  // of a failed call taken for a lost connection and a contingency offered. A
  // preview signs and sends nothing: it is built all the same, without asking
  // the authority (a call without the certificate would fail).
  const bool certificado = cfg->Certificados()->Definido();
  if (!certificado && !previa) {
    fechaProgresso();
    Mensagem(nfce::AvisoSemCertificado(Apelido(), Empresa), QStringLiteral("Atenção"), QStringLiteral("OK"));
    throw EAbort();
  }
  int tipo = ctx_->ConfigNFCe.FormaEmissao;
  // A note stored as FS-DA (or DPEC with its registration) is sent as it is.
  if (!previa && EnviaContingenciaNota(*this, Empresa, Numero, ChamadaContingencia::Construcao)) {
    fechaProgresso();
    throw EAbort();
  }

  // Online or offline: the authority is asked up to three times before the
  // contingency question.
  const bool sefaz = !certificado || TestaConexaoSefaz(*this, 3);
  if (!sefaz && tipo != 8) {
    const QString motivo = TentaConexaoInternet(Apelido())
                               ? QStringLiteral(" nao consigo me conectar com o servidor da Sefaz ")
                               : QStringLiteral(" não consigo conectar na internet ");
    if (Mensagem(Apelido() + QStringLiteral(", ") + motivo + QStringLiteral(" deseja entrar em contingência?"),
                 QStringLiteral("Atenção"), QStringLiteral("?")) != u"SIM") {
      fechaProgresso();
      throw EAbort();
    }
    Doc.EdtMotivoContingencia = QStringLiteral("Sem acesso a internet");
    Doc.EdtDataHoraContingencia = ctx_->agoraServidor();
    tipo = 8;
    gravaEmissao(8);
  } else if (certificado && sefaz && tipo == 8 && !LoteContingencia && TentaConexaoInternet(Apelido()) &&
             Mensagem(Apelido() + QStringLiteral(", foi identificado acesso a internet e a Sefaz, deseja sair da "
                                                 "contingência?"),
                      QStringLiteral("Atenção"), QStringLiteral("?")) == u"SIM") {
    tipo = 0;
    gravaEmissao(0);
  }

  const LinhaDanfe reg = ctx_->linhaDanfe(Empresa, Numero);
  if (!previa && reg.Autorizacao.toLower().contains(QLatin1String("pendente"))) {
    ctx_->ConsultaChaveNFCe(!Silencioso(), QStringLiteral("4.00"), Empresa, Numero);
    if (ctx_->linhaDanfe(Empresa, Numero).Autorizacao.toLower() == u"autorizado") {
      fechaProgresso();
      ListaDocumento();
      return;
    }
  }
  ctx_->AjustaFiscalItensVenda(Empresa, Numero);

  // Items whose NCM/NBS is blank or of a length the layout does not take (the
  // movement's own items: a service order's and a DAV's are in osdet).
  if (nfce::ItemComNcmForaDoTamanho(rede_, Doc.EdtArquivo == u"os" ? QStringLiteral("osdet") : QStringLiteral("vendadet"),
                                    Empresa, Numero))
    recusa(Apelido() +
           QStringLiteral(", foi verificado na lista de itens da nota código(s) com o NCM/NBS diferente do "
                          "permitido(2,8 ou 9) ou em branco, Vá no cadastro de estoque localize o produto e na aba "
                          "fiscal preencha ou corrija o NCM! em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 "
                          "Pág. 4 / 9 serviço ou ítem que não tenha produto (Ex. transferência de crédito, crédito do "
                          "ativo imobilizado, etc.), informar o código 00 (zeros) (v2.0). Operação abortada!"));

  // The authorities take no NFC-e in the virtual contingencies (the layout accepts
  // a consumer note online or offline only): a form stored as SCAN or SVC is told,
  // and nothing is numbered or sent under a mark no authority accepts.
  if (const RecusaFormaEmissao r = RecusaFormaEmissaoNFCe(tipo); r.recusa()) recusa(Apelido() + r.Texto, r.Titulo);

  // A document already issued is printed again from its stored XML.
  if (Doc.EdtNumeroNF.toLongLong() > 0) {
    if (ChaveDanfeDocumento(Empresa, Numero).isEmpty()) {
      const QStringList sc = kvschema::Linha(
          rede_, QStringLiteral("select serie,cnf from %1 where recno=%2").arg(Doc.EdtArquivo, q(Doc.EdtRecno)));
      const QString backup =
          LocalizaXmlBackup(Doc.edtEmitCNPJ, Doc.EdtNumeroNF, QStringLiteral("65"), sc.value(0), sc.value(1));
      if (!backup.isEmpty())
        ctx_->GravaDanfeBackup(backup, Empresa, Doc.EdtClienteBase, Doc.EdtNumeroNF, Numero, Doc.EdtMaquina);
    }
    const LinhaDanfe r = ctx_->linhaDanfe(Empresa, Numero);
    const QString estado = r.Autorizacao.toLower();
    if (!(!estado.isEmpty() && QStringLiteral("pendente autorização,dpec").contains(estado)) &&
        !r.Danfe.trimmed().isEmpty()) {
      ctx_->CarregaXmlNFCe(r.Xmlx);
      fechaProgresso();
      if (ctx_->notaAtual() && ctx_->notaAtual()->NFe.ide.mod == 65)
        imprime(ctx_->notaAtual()->NFe.ide.tpEmis == teOffLine ? 2 : 1);
      return;
    }
  }

  // Model and series of the movement.
  const QStringList ms = kvschema::Linha(
      rede_, QStringLiteral("select modelo,serie from %1 where recno=%2").arg(Doc.EdtArquivo, q(Doc.EdtRecno)));
  QString modelo = ms.value(0).trimmed();
  if (!previa && modelo.isEmpty()) {
    nfce::PreencheVaziaNoMovimento(rede_, Doc.EdtArquivo, "modelo", QStringLiteral("65"), Empresa, Numero);
    // Read again: the model another workstation gave the movement meanwhile stays.
    modelo = kvschema::Valor(rede_, QStringLiteral("select modelo from %1 where recno=%2").arg(Doc.EdtArquivo, q(Doc.EdtRecno)))
                 .trimmed();
  }
  if (!previa && !modelo.isEmpty() && modelo != u"65")
    recusa(QStringLiteral("O modelo precisa ser preenchido com 65!"), QStringLiteral("NFC-e"));

  // Items whose taxes were typed beside items left to the computation (create only).
  if (!previa) {
    bool manual = false, automatico = false;
    for (const QStringList& v : kvschema::Linhas(
             rede_,
             QString(QStringLiteral("select ValorBCIcms is null and ValorIcms is null and ValorBCIcmsST is null and "
                                    "ValorIcmsST is null from %1det where numero=%2 and empresa=%3 and tipo<>'R'") +
                     nfce::ForaDaTroca())
                 .arg(Doc.EdtArquivo, q(Numero), q(Empresa))))
      (v.value(0) == u"1" ? automatico : manual) = true;
    if (manual && automatico &&
        Mensagem(Apelido() + QStringLiteral(", existem itens que foram preenchidos tributos manualmente e outros "
                                            "itens serão calculados automaticamente. Recomendamos preencher todos "
                                            "os tributos dos itens manualmente ou deixar que o sistema calcule "
                                            "todos automaticamente, deseja continuar?"),
                 QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
      fechaProgresso();
      throw EAbort();
    }
  }
  if (sessao.Config.nfeexigepiscofins &&
      !kvschema::Valor(
           rede_, QString(QStringLiteral("select recno from %1det where numero=%2 and empresa=%3 and tipo<>'R'") +
                          nfce::ForaDaTroca() +
                          QStringLiteral(" "
                                         "and (piscst='' or piscst is null or cofcst='' or cofcst is null) limit 1"))
                      .arg(Doc.EdtArquivo, q(Numero), q(Empresa)))
           .isEmpty())
    recusa(Apelido() + QStringLiteral(", existem lançamentos sem definição de código Pis ou cofins, foi configurado "
                                      "que não é possível emitir NFE sem esses códigos!"));
  ValidarCodigoTributario();

  // What the screen must hold before a number is drawn for the note.
  if (tipo != 0 && Doc.EdtMotivoContingencia.trimmed().isEmpty())
    recusa(Apelido() + QStringLiteral(", para contingência é necessário preencher o motivo, data e hora que entrou "
                                      "em contingência. Operação abortada!"));
  // A moment typed that is none is told; left blank, the note takes its emission's.
  if (tipo != 0 && !Doc.EdtDataHoraContingencia.trimmed().isEmpty() &&
      !MomentoContingencia(Doc.EdtDataHoraContingencia).isValid())
    recusa(TextoDataIncorreta(Apelido(), QStringLiteral("a Data e Hora da contingência [") +
                                             Doc.EdtDataHoraContingencia.trimmed() + u']'));
  if (Doc.LboxCpjCnpjAutXml.isEmpty() && !sessao.Config.emitirnfcefinalvenda)
    recusa(nfcetela::RecusaSemAutorizadoXmlNFCe(), QStringLiteral("Atenção!"));

  // A number drawn here and refused before anything was recorded or sent (the
  // user's no, the note's own checks, its signature) is given back as the run
  // ends: the next note takes it, and no gap is left to be voided.
  struct Devolucao {
    FluxoNFCe* f;
    QString nf;
    ~Devolucao() {
      if (nf.isEmpty()) return;
      try {
        if (!f->ctx_->linhaDanfe(f->Empresa, f->Numero).existe() &&
            f->ctx_->DevolveNumeroNFCe(f->Empresa, f->Numero, nf, f->rede_))
          f->Doc.EdtNumeroNF.clear();
      } catch (...) {
      }
    }
  } devolucao{this, QString()};

  // Numbering (create only): the number, the model, the type and the receivables'
  // number are one posting, and only a movement still without a number takes it
  // (the number the screen loaded may have been given on another workstation
  // since: that note stands, and nothing is numbered or sent here).
  if (!previa && Doc.EdtNumeroNF.toLongLong() == 0) {
    QString nf;
    try {
      ctx_->Ger.Venda = vendaDaSessao();  // drawn with the screen's session (its till, its numbering)
      nf = ctx_->NumeraDocumentoNFCe(Empresa, Numero, QStringLiteral("65"), rede_);
    } catch (const ERecusaLancamento& e) {
      recusa(Apelido() + QStringLiteral(", ") + e.mensagem());
    }
    Doc.EdtNumeroNF = nf;
    devolucao.nf = nf;
  }
  if (!previa && tipo != 0 && !LoteContingencia &&
      Mensagem(Apelido() + QStringLiteral(", a forma de emissão fiscal está para [contingência] desta forma o "
                                          "prazo para posterior envio à sua secretaria estadual é de total "
                                          "responsabilidade do emitente, deseja continuar?"),
               QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
    fechaProgresso();
    throw EAbort();
  }
  ExecutaSql(QStringLiteral("update %1 set cnf=%2 where recno=%3")
                 .arg(Doc.EdtArquivo, q(Doc.Edt_Cnf.trimmed()), q(Doc.EdtRecno)),
             rede_);

  // The note.
  progresso(QStringLiteral("Adicionando itens da nota..."));
  const QString falha = MontaNota();
  if (falha == u"-") {
    fechaProgresso();
    throw EAbort();
  }
  if (!falha.isEmpty()) recusa(falha, QStringLiteral("Atenção!"));
  NotaFiscal* nota = ctx_->notaAtual();
  nota->NFe.ide.cNF = Doc.Edt_Cnf.toInt();
  if (tipo != 0) {
    nota->NFe.ide.dhCont = momentoContingencia(nota->NFe.ide.dhEmi);
    nota->NFe.ide.xJust = Doc.EdtMotivoContingencia;
  }
  Respostas.clear();

  if (previa) {
    ctx_->DanfeNFCe().MostraPreview = true;
    fechaProgresso();
    nfe.NotasFiscais().GerarNFe();
    imprime(1);
    throw EAbort();
  }

  QString estado;
  if (tipo == 0) {
    ApagaXmlPasta(ctx_->pastaTrabalho());
    nfe.NotasFiscais().Assinar();
    devolucao.nf.clear();  // recorded and sent from here on: the number is the note's
    ctx_->RegistraDanfeNFCe(Empresa, Numero, {});
    progresso(QStringLiteral("Enviando dados sefaz. (2) "));
    QString erro;
    try {
      nfe.NotasFiscais().GerarNFe();
      nfe.Enviar(0, false, false, false);
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
    fechaProgresso();
    Respostas = RespostaDoResultado(nfe);
    ctx_->RegistraDanfeNFCe(Empresa, Numero, QStringList{Respostas});
    auto consulta = [&] {
      try {
        nfe.WebServices().Consulta->Limpar();
        nfe.Consultar();
      } catch (...) {
      }
      // An answer the component could not read tells no state, and is not
      // recorded as the note's answer.
      if (nfe.WebServices().Consulta->RespostaIlegivel) return QStringLiteral("0");
      Respostas = RespostaDaConsulta(nfe);
      // An answer about another note tells nothing of this one's state.
      if (nfe.WebServices().Consulta->RespostaDeOutraChave) return QStringLiteral("0");
      return ctx_->TestaXmlNFCe(Respostas, false);
    };
    if (erro.isEmpty()) {
      estado = ctx_->TestaXmlNFCe(Respostas, !Silencioso());
      if (estado == u"0" || estado.isEmpty()) estado = consulta();
    } else {
      // The authority holds this number under an offline key: the note becomes
      // that offline note and the query says its state.
      QString codigo;
      if (!ChaveDuplicidadeOffline(erro).isEmpty()) {
        cfg->Geral()->FormaEmissao = teOffLine;
        nota->NFe.ide.tpEmis = teOffLine;
        nota->NFe.ide.dhCont = momentoContingencia(nota->NFe.ide.dhEmi);
        nota->NFe.ide.xJust = Doc.EdtMotivoContingencia.trimmed().isEmpty() ? QStringLiteral("Sem acesso a internet")
                                                                            : Doc.EdtMotivoContingencia;
        try {
          nfe.NotasFiscais().Assinar();
          nfe.NotasFiscais().GerarNFe();
        } catch (...) {
        }
      } else if (const int item = ItemDaRejeicao(erro); item > 0) {
        for (int k = 0; k < nota->NFe.det.Count(); ++k)
          if (nota->NFe.det.GetItem(k)->prod.nItem == item) codigo = nota->NFe.det.GetItem(k)->prod.cProd;
      }
      estado = consulta();
      cfg->Geral()->FormaEmissao = teNormal;
      if (estado.toLower() != u"autorizado")
        Mensagem(Apelido() +
                     (codigo.isEmpty() ? QStringLiteral(", aconteceu erro(s) na tentativa de gerar a nota: \r\n")
                                       : QStringLiteral(", erro no item de código [%1] : \r\n").arg(codigo)) +
                     erro,
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
      if (estado == u"0" || estado.isEmpty()) {
        ctx_->GravaNotaDanfe(Empresa, Doc.EdtClienteBase, Numero);
        ListaDocumento();
        throw EKvErro(erro);
      }
    }
    // A note another workstation cancelled while the authority answered here
    // gets no receipt: the recording below tells the sender.
    if (estado != u"0" && !estado.isEmpty() && !ctx_->canceladaAntesDaImpressao(Empresa, Numero, estado)) imprime(1);
    // Again after the answer: a note made again offline takes its key into the row.
    ctx_->RegistraDanfeNFCe(Empresa, Numero, QStringList{Respostas});
  } else if (tipo == 4) {
    nfe.NotasFiscais().Assinar();
    devolucao.nf.clear();
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\fsda\\"));
    QDir().mkpath(pasta);
    nota->GravarXML(QString(), pasta);
    fechaProgresso();
    Mensagem(Apelido() +
                 QStringLiteral(", Gerado nota em FS-DA - Contingência com uso do Formulário de Segurança para "
                                "impressão de Documento Auxiliar do Documento Fiscal eletrônico – FS-DA – é um modelo "
                                "operacional similar ao modelo operacional da contingência com uso de Formulário de "
                                "Segurança – FS, A única diferença é a substituição do FS pelo FS-DA. O FS-DA foi "
                                "criado para aumentar a capilaridade dos pontos de venda do Formulário de Segurança "
                                "com a criação da figura do estabelecimento distribuidor do FS-DA que poderá adquirir "
                                "FS-DA dos fabricantes para distribuir para os emissores de NF-e de sua região.Fique "
                                "atento para o prazo legal de transmissão que é de sua responsabilidade.Gerado uma "
                                "cópia da nota em xml na seguinte pasta: ") +
                 pasta,
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    if (!ctx_->canceladaAntesDaImpressao(Empresa, Numero, estado)) imprime(1);
  } else if (tipo == 8) {
    nota->NFe.ide.tpEmis = teOffLine;
    nota->NFe.ide.finNFe = fnNormal;
    nota->NFe.ide.indFinal = cfConsumidorFinal;
    nota->NFe.ide.indPres = pcPresencial;
    nota->NFe.ide.tpImp = tiNFCe;
    nfe.NotasFiscais().Assinar();
    nfe.NotasFiscais().Validar();
    devolucao.nf.clear();
    fechaProgresso();
    if (!LoteContingencia && !ctx_->canceladaAntesDaImpressao(Empresa, Numero, estado)) {
      ctx_->DanfeNFCe().MostraPreview = PreviaOffline;
      imprime(2);
    }
  } else {
    fechaProgresso();
  }

  // Recording.
  devolucao.nf.clear();
  const int cStat = nota->cStat();
  const bool denegada = cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302;
  // A note another workstation cancelled while the authority answered here
  // stays cancelled: its rows, read under lock, decide before anything of this
  // answer is written.
  bool cancelada = false;
  ExecutaLancamento(
      [&] {
        cancelada = ctx_->canceladaNoRegistro(Empresa, Numero, estado);
        if (cancelada) return;
        ctx_->GravaNotaDanfe(Empresa, Doc.EdtClienteBase, Numero);
        // A note of an emission type with no state of its own waits for the authority.
        if (tipo != 0 && tipo != 4 && tipo != 8 && cStat == 0)
          ExecutaSql(
              QStringLiteral("update danfe set autorizacao='Pendente Autorização' where empresa=%1 and numero=%2 "
                             "and tiponfcnfe='NFC'")
                  .arg(q(Empresa), q(Numero)),
              rede_);
        if (TKvNFe::CstatGuardaIcms(cStat)) ctx_->gravaIcmsDocumento();
        if (tipo == 0 || tipo == 8) {
          const QString agora = ctx_->agoraSql();
          ExecutaSql(
              QStringLiteral("update %1 set emissao=%2,tiponota='E' where empresa =%3 and numero=%4 and (emissao "
                             "is null or emissao='0000-00-00')")
                  .arg(Doc.EdtArquivo, agora, q(Empresa), q(Numero)),
              rede_);
          ExecutaSql(
              QStringLiteral("update danfe set datahora=%1 where empresa =%2 and numero=%3 and tiponfcnfe='NFC' "
                             "and (datahora is null or datahora='0000-00-00')")
                  .arg(agora, q(Empresa), q(Numero)),
              rede_);
        }
        if (denegada)
          ExecutaSql(QStringLiteral("update danfe set autorizacao='Denegada' where empresa=%1 and numero=%2 and "
                                    "tiponfcnfe='NFC'")
                         .arg(q(Empresa), q(Numero)),
                     rede_);
      },
      rede_);
  if (cancelada) {
    Mensagem(Apelido() + QStringLiteral(", ") + nfce::ContextoNFCe::textoCanceladaNoRegistro(Numero, estado),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    ListaDocumento();
    return;
  }
  if (estado != u"0" && !estado.isEmpty()) {
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\Backup"));
    QDir().mkpath(pasta);
    const LinhaDanfe r = ctx_->linhaDanfe(Empresa, Numero);
    const QString nome = NomeArquivoExportacao(r.Danfe);  // a file name only, never a folder
    if (!nome.isEmpty()) nota->GravarXML(nome, pasta);
  }
  if (denegada) {
    if (Silencioso()) {
      // Nobody is there to choose what becomes of the sale: the note stays denied.
      ctx_->GravaLog(QStringLiteral("NFCe"), Apelido() + QStringLiteral(", Nota Fiscal Denegada do movimento [") +
                                                 Numero + QStringLiteral("] mantida como Denegada, sem cancelamento."));
    } else {
      // The denied note is cancelled (it needs no event), the sale kept for a new
      // note or reversed as the cashier answers; its row goes with the cancelled
      // movement and still reads "Denegada", the note's state at the authority.
      PedidoCancelamento p;
      p.Empresa = Empresa;
      p.Numero = Numero;
      p.ManterDenegada = true;
      p.Manter = Mensagem(Apelido() + QStringLiteral(", Nota Fiscal Denegada será cancelada. Manter a venda para "
                                                     "reemitir Nota Fiscal ?"),
                          QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM";
      p.Apagar = !p.Manter;
      CancelarNotaFiscalNFCe(*this, p);
    }
  }
  ListaDocumento();
}

bool FluxoNFCe::Consultar(bool clicado) {
  ctx_->Ger.Interativo = clicado && !Silencioso();
  // The screen's button tells its own failure, without the generation's mark.
  const bool respondeu = ctx_->ConsultaChaveNFCe(clicado && !Silencioso(), QStringLiteral("4.00"), Empresa, Numero,
                                                 clicado ? QString() : QStringLiteral("(NFCeGerarNovo) "));
  Respostas = ctx_->KvNFCe().WebServices().Consulta->RetornoServico;
  ListaDocumento();
  return respondeu;
}

bool FluxoNFCe::ConsultaVenda(const QString& recno, const QString& tabela) {
  const QStringList m = kvschema::Linha(
      rede_, QStringLiteral("select empresa,numero,cliente from %1 where recno=%2").arg(tabela, q(recno)));
  if (m.isEmpty() || !CarregaVendaReenvio(m.value(0), m.value(1), m.value(2), QStringLiteral("codigo"))) return false;
  Consultar(false);
  return true;
}

}  // namespace nfcetela

