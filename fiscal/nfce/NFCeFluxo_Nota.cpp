// The note of the NFC-e screen: the same document model as the issue at the end
// of a sale, filled from the screen's document instead of the preparation, with
// the groups only the screen fills (referenced documents, export, import
// declarations and tax, IPI, the transport volume, the instalments) and the ICMS of
// the configured tax formula.
#include <QDate>
#include <QDateTime>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/LinhasComParametros.h"

namespace nfcetela {

namespace {

using sqltexto::q;

// A date typed "dd/mm/yyyy" or stored "yyyy-mm-dd" as a date of the model.
TDateTime data(const QString& t) {
  QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? QDateToDate(d) : TDateTime(0);
}

// The recipient's country names another than Brazil.
bool estrangeiro(const QString& nomePais) {
  return !nomePais.trimmed().isEmpty() && nomePais.trimmed().toUpper() != u"BRASIL";
}

}  // namespace

QString FluxoNFCe::MontaNota() {
  using namespace nfce;
  const DocumentoNFCe& d = Doc;
  // The amounts typed on the screen: one that is no amount stops the note.
  if (const ValorRecusado r =
          RecusaValoresDaTela(Apelido(), {{d.EdtAcrescimoTotal, QStringLiteral("Acréscimo")},
                                          {d.EdtValorImportacao, QStringLiteral("Valor da importação")},
                                          {d.EdtFreteValor, QStringLiteral("Frete")}});
      !r.Mensagem.isEmpty())
    return r.Mensagem;
  // The state from the screen's document.
  ctx_->Ger = Geracao();
  ctx_->Ger.Venda = vendaDaSessao();  // the register rows name the session's workstation
  ctx_->Ger.Empresa = Empresa;
  ctx_->Ger.Numero = Numero;
  ctx_->Ger.Tabela = d.EdtArquivo.isEmpty() ? QStringLiteral("venda") : d.EdtArquivo;
  ctx_->Ger.Interativo = !Silencioso();
  ctx_->Ger.OrdemItens =
      ColunaDeOrdem(rede_, ctx_->Ger.Tabela + QStringLiteral("det"), d.EdtOrdem, QStringLiteral("codigo"));
  ctx_->Ger.ConfereNcmSempre = true;
  ctx_->Ger.Tela = true;
  ctx_->Ger.Cliente = PrimeiroPreenchido(d.EdtClienteFantasia, d.EdtClienteBase);
  // The order number its items state (with the option), and its origin's
  // number, whose receivables are the movement's too.
  ctx_->Ger.Placa = PlacaDoMovimento(rede_, ctx_->Ger.Tabela, Empresa, Numero);
  ctx_->Prep.PastaNFe = CaminhoPrograma(QStringLiteral("\\nfe"));
  Emitente& m = ctx_->Prep.Emit;
  m.Cnpj = SoNumeros(d.edtEmitCNPJ);
  m.Ie = SoNumeros(d.edtEmitIE, 20).trimmed();
  if (d.edtEmitIE.trimmed().toUpper() == u"ISENTO") m.Ie = QStringLiteral("ISENTO");
  m.RazaoSocial = d.edtEmitRazao;
  m.Fantasia = d.edtEmitFantasia;
  m.Telefone = d.edtEmitFone;
  m.Cep = SoNumeros(d.edtEmitCEP);
  m.Endereco = d.edtEmitLogradouro;
  m.Numero = d.edtEmitNumero;
  m.Complemento = d.edtEmitComp;
  m.Bairro = d.edtEmitBairro;
  m.CodigoMunicipio = d.edtEmitCodCidade.toInt();
  m.Cidade = d.edtEmitCidade;
  m.Uf = d.edtEmitUF;
  Destinatario& t = ctx_->Prep.Dest;
  t = Destinatario();
  t.Cnpj = d.EdtClienteCnpj;
  t.Cpf = d.EdtClienteCpf;
  t.Nome = d.EdtClienteRazaoSocial;
  t.Fantasia = d.EdtClienteFantasia;
  t.Busca = d.EdtClienteBase;
  t.Cep = d.EdtClienteCep;
  t.Endereco = d.EdtClienteEndereco;
  t.Numero = d.EdtClienteNumero;
  t.Bairro = d.EdtClienteBairro;
  t.Cidade = d.EdtClienteCidade;
  t.Uf = d.EdtClienteUf;
  t.Telefone = d.EdtClienteTelefone;
  t.Ie = d.EdtClienteInscricao;
  t.Pais = d.EdtClientePais;
  t.Email = d.EdtClienteEmail;
  t.Atividade = d.Atividade;
  t.CodigoMunicipio = d.EdtClienteCodigoCidade.toInt();
  ctx_->Prep.Cab.Nf = d.EdtNumeroNF;
  ctx_->Prep.Cab.Natureza = d.EdtCfop;
  ctx_->Prep.Cab.EmissaoDataHora = d.EdtDataEmissao;
  ctx_->Prep.Cab.Acrescimo = ValorDaTela(d.EdtAcrescimoTotal).Valor;
  ctx_->Prep.Cab.Importacao = ValorDaTela(d.EdtValorImportacao).Valor;
  ctx_->Prep.Observacoes = d.MemoObservacao;
  ctx_->Prep.Contadores = d.LboxCpjCnpjAutXml;
  ctx_->Prep.DescricaoResumida = d.CkDescResumida;
  ctx_->Prep.EnviaNumPedido = d.CknumPedido;
  ctx_->Prep.CamposVeiculos = d.CkVendaVeiculos;
  // The tax-burden table of the issuer's state, renewed once when missing.
  ctx_->Ger.TabelaIbpt = ctx_->TabelaIBPTax.Abre(ArquivoIBPTax(m.Uf));
  if (!ctx_->Ger.TabelaIbpt) {
    ctx_->AtualizaArquivoIBPTax(m.Uf);
    ctx_->Ger.TabelaIbpt = ctx_->TabelaIBPTax.Abre(ArquivoIBPTax(m.Uf));
  }
  // The contingency reason and moment typed on the screen.
  ctx_->ConfigNFCe.MotivoContingencia = d.EdtMotivoContingencia;
  ctx_->ConfigNFCe.DataHoraContingencia = d.EdtDataHoraContingencia;

  // References: one a row, at most MaximoReferencias (none while the table is
  // missing: the screen's first reference makes it).
  const QList<QStringList> refs = kvschema::Linhas(
      rede_, QStringLiteral("select chvacesso,tipo,uf,mesemis,cnpj,inscestadual,modelo,serie,numeronf,numecf,numcoo "
                            "from nfeconhecimento where numero=%1 and empresa=%2 order by recno")
                 .arg(q(Numero), q(Empresa)));
  if (refs.size() > MaximoReferencias) return QStringLiteral("Quantidade máxima de ocorrências de NFref atingido.");

  // A freight typed on the screen, when the items carry none, is shared over
  // the document's items as the items are built.
  ctx_->Prep.FreteRateado = -1;
  if (!d.FreteDosItens && ValorDaTela(d.EdtFreteValor).Valor > 0)
    ctx_->Prep.FreteRateado = ArredondaDuasCasas(ValorDaTela(d.EdtFreteValor).Valor);

  if (!ctx_->preencheNota()) return QStringLiteral("-");
  NotaFiscal* nota = ctx_->notaAtual();
  TNFe& nfe = nota->NFe;
  bool ok = false;
  for (const QStringList& r : refs) {
    TNFrefCollectionItem* ref = nfe.ide.NFref.Add();
    const QString tipo = r.value(1).trimmed();
    if (!r.value(0).trimmed().isEmpty()) {
      // A key chosen as a CT-e on the references page is stored as an NF-e's
      // (no kind): its model tells it, sent as an NF-e it would name no note.
      (ChaveDeCTe(r.value(0)) ? ref->refCTe : ref->refNFe) = r.value(0).trimmed();
    } else if (tipo == u"Nota Fiscal") {
      // The model and series typed on the references page: the paper note of
      // that number in another series is another note.
      const NotaPapelReferenciada papel = NotaPapelDaReferencia(r.value(6), r.value(7), r.value(8), r.value(3));
      if (!papel.Recusa.isEmpty()) return Apelido() + QStringLiteral(", ") + papel.Recusa;
      ref->refNF.cUF = UFtoCUF(r.value(2));
      ref->refNF.AAMM = papel.AAMM;
      ref->refNF.CNPJ = SoNumeros(r.value(4));
      ref->refNF.mod = papel.Modelo;
      ref->refNF.serie = papel.Serie;
      ref->refNF.nNF = papel.Numero;
    } else if (tipo == u"Produtor") {
      const NotaPapelReferenciada produtor = NotaProdutorDaReferencia(r.value(6), r.value(7), r.value(8), r.value(3));
      if (!produtor.Recusa.isEmpty()) return Apelido() + QStringLiteral(", ") + produtor.Recusa;
      ref->refNFP.cUF = UFtoCUF(r.value(2));
      ref->refNFP.AAMM = produtor.AAMM;
      ref->refNFP.CNPJCPF = SoNumeros(r.value(4));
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
  if (!SoNumeros(d.edtEmitIESubstituicao).isEmpty()) nfe.emit.IEST = SoNumeros(d.edtEmitIESubstituicao);
  if (d.EdtCfop.startsWith(u'7')) {
    nfe.exporta.UFSaidaPais = d.ExportarEdtUF;
    nfe.exporta.xLocExporta = d.ExportarEdtLocalEmbarq;
  }
  nfe.ide.tpNF = QStringList{"CP", "DV", "EI", "CC"}.contains(Numero.left(2).toUpper()) ? tnfEntrada : tnfSaida;

  // Per item: import declaration and tax, IPI, the tax formula's ICMS.
  const QList<nfce::LinhaSelect> itens = nfce::LinhasSelect(
      rede_,
      QString(
          QStringLiteral(
              "select i.recno,i.tipo,i.total,i.valorimportacao,i.valorfrete,i.despesaaduaneira,i.ipi,"
              "i.ipicst,i.vlipi,i.icms,i.icmssubstituicao,i.vldesconto,e.CodigoFabricanteImportacao,i.mva,"
              "i.reducaoicmssubstituicao,i.sittrib,i.pisvpis,i.cofvcofins from %1det i left join estoque e on e.empresa=i.empresa and e.codigo=i.codigo where "
              "i.numero=%2 and i.empresa=%3 and i.tipo<>'R'") +
          nfce::ForaDaTroca(QStringLiteral("i")) + QStringLiteral(" order by i.%4,i.recno"))
          .arg(ctx_->Ger.Tabela, q(Numero), q(Empresa), ctx_->Ger.OrdemItens));
  const bool declara =
      QStringList{"CP", "CC", "EI"}.contains(Numero.left(2).toUpper()) && estrangeiro(d.EdtClientePais);
  // The ICMS by the shop's own formula is a box of the issuing company.
  const bool formula = ConfigRedeAtiva(QStringLiteral("usarformulapersonalizadaicm"), Empresa, rede_);
  const QStringList formulas =
      formula ? kvschema::Linha(rede_, QStringLiteral("select baseicms,valoricms,baseicmsst,valoricmsst from "
                                                      "impostoformula where recno='1'"))
              : QStringList();
  static const char* colunasFormula[] = {"baseicms", "valoricms", "baseicmsst", "valoricmsst"};
  // Entry documents: the typed import value is shared by the items' values; the
  // items of a Simples Nacional company (CSOSN), and every item of a foreign
  // purchase under the company's alternative import computation, take their ICMS
  // from the import base.
  const bool entrada = QStringList{"CP", "CC", "DF"}.contains(Numero.left(2).toUpper());
  const bool alternativa = entrada && estrangeiro(d.EdtClientePais) &&
                           ConfigRedeAtiva(QStringLiteral("nfecalcimportacaoalternativo"), Empresa, rede_);
  const double importacao = ValorDaTela(d.EdtValorImportacao).Valor;
  double somaTotais = 0;
  for (const nfce::LinhaSelect& item : itens) somaTotais += item.Numero(2);
  const double vstAntes = double(nfe.total.ICMSTot.vST);
  bool refazTotais = formula;
  int adicao = 0;
  double somaII = 0, somaIpi = 0;
  for (int i = 0; i < itens.size() && i < nfe.det.Count(); ++i) {
    const nfce::LinhaSelect& item = itens[i];
    const QStringList& it = item.Textos;
    TDetCollectionItem* det = nfe.det.GetItem(i);
    const QString tipo = it.value(1).trimmed();
    if (declara) {
      TDICollectionItem* di = det->prod.DI.Add();
      di->nDI = d.EdtDeclaNumerodi;
      di->dDI = data(d.EdtDeclaDatadi);
      di->xLocDesemb = d.EdtDeclaLocal;
      di->UFDesemb = d.EdtDeclaUF;
      di->dDesemb = data(d.EdtDeclaDataDesem);
      di->cExportador = d.EdtDeclaCodExportador;
      di->tpViaTransp = tvtMaritima;
      di->tpIntermedio = timContaPropria;
      TAdiCollectionItem* a = di->adi.Add();
      a->nAdicao = a->nSeqAdic = ++adicao;
      a->cFabricante = PrimeiroPreenchido(it.value(12), d.EdtCodigoFabricante).trimmed();
      a->vDescDI = item.Numero(11);
    }
    if ((tipo == u"2" || tipo == u"F" || tipo == u"8") && estrangeiro(d.EdtClientePais)) {
      TII& ii = det->imposto.II;
      ii.vBC = item.Numero(2) - item.Numero(3) + item.Numero(4);
      ii.vDespAdu = item.Numero(5);
      // At the cent, as the item's XML states it: the note's import tax is the
      // sum of what its items carry.
      ii.vII = ArredondaDuasCasas(item.Numero(3));
      ii.vIOF = 0;
      somaII += double(ii.vII);
    }
    if (item.Numero(6) > 0 || Numero.left(2).toUpper() == u"CP") {
      TIPI& ipi = det->imposto.IPI;
      ipi.cEnq = QStringLiteral("999");
      // A code stored without its leading zero is that code ("5" is 05); one
      // outside the table refuses the note, naming the item, instead of going
      // out as the table's first code.
      const QString cstIpi =
          CstContribuicaoDigitado(it.value(7).trimmed().isEmpty() ? QStringLiteral("99") : it.value(7).trimmed());
      ipi.CST = StrToCSTIPI(ok, cstIpi);
      if (!ok)
        return Apelido() + QStringLiteral(", ") +
               TextoCodigoForaDaTabela(det->prod.cProd, QStringLiteral("o código CST do IPI"), cstIpi);
      ipi.pIPI = item.Numero(6);
      // At the cent, as the item's XML states it: the note's IPI is the sum of
      // what its items carry.
      ipi.vIPI = ArredondaDuasCasas(item.Numero(8));
      somaIpi += double(ipi.vIPI);
      if (item.Numero(9) > 0) ipi.vBC = item.Numero(2);
    }
    const bool csosn = it.value(15).trimmed().size() >= 4;
    if (!formula && entrada && (csosn || alternativa)) {
      const BaseImportacao b =
          IcmsImportacao(item.Numero(2), somaTotais > 0 ? importacao * item.Numero(2) / somaTotais : 0,
                         item.Numero(8), alternativa ? item.Numero(16) + item.Numero(17) + item.Numero(5) : 0,
                         tipo, item.Numero(9), item.Numero(13), item.Numero(14), item.Numero(10));
      TICMS& icms = det->imposto.ICMS;
      icms.modBC = dbiValorOperacao;
      icms.vBC = b.Base;
      icms.pICMS = item.Numero(9);
      icms.vICMS = b.Icms;
      if (b.BaseST > 0) {
        icms.vBCST = b.BaseST;
        icms.vICMSST = b.IcmsST;
        icms.pMVAST = item.Numero(13) * 100;
        icms.pICMSST = item.Numero(9);
      }
      refazTotais = true;
    }
    if (formula) {
      // Each column holds an expression over the item's columns, run as stored in
      // one select with the item's recno bound as a number.
      double valores[4] = {0, 0, 0, 0};
      for (int c = 0; c < 4; ++c) {
        const QString expr = formulas.value(c).trimmed();
        if (expr.isEmpty()) continue;
        TZQuery f(rede_);
        f.SetParamCheck(false);
        f.SQL.SetText(QStringLiteral("select ") + expr + QStringLiteral(" as total from ") + ctx_->Ger.Tabela +
                      QStringLiteral("det where recno=") + QString::number(it.value(0).toLongLong()));
        try {
          f.Open();
        } catch (const std::exception& e) {
          return Apelido() + QStringLiteral(", a fórmula de ICMS da coluna ") + QLatin1String(colunasFormula[c]) +
                 QStringLiteral(" falhou: ") + QString::fromUtf8(e.what());
        }
        // At the cent, as the item states it and the note's sums add it.
        valores[c] = f.IsEmpty() ? 0 : ArredondaDuasCasas(f.Fields(0)->AsFloat());
      }
      TICMS& icms = det->imposto.ICMS;
      if (item.Numero(9) > 0) icms.vBC = valores[0];
      icms.vICMS = valores[1];
      icms.vBCST = valores[2];
      icms.vICMSST = valores[3];
      icms.pICMS = item.Numero(9);
      icms.pICMSST = item.Numero(10);
    }
  }
  progresso(QStringLiteral("Totalizando nota..."));
  nfe.total.ICMSTot.vII = somaII;
  nfe.total.ICMSTot.vIPI = somaIpi;
  if (refazTotais) {
    double bc = 0, v = 0, bcst = 0, st = 0;
    for (int i = 0; i < nfe.det.Count(); ++i) {
      const TICMS& icms = nfe.det.GetItem(i)->imposto.ICMS;
      bc += double(icms.vBC);
      v += double(icms.vICMS);
      bcst += double(icms.vBCST);
      st += double(icms.vICMSST);
    }
    nfe.total.ICMSTot.vBC = bc;
    nfe.total.ICMSTot.vICMS = v;
    nfe.total.ICMSTot.vBCST = bcst;
    nfe.total.ICMSTot.vST = st;
    nfe.total.ICMSTot.vNF = double(nfe.total.ICMSTot.vNF) + st - vstAntes;
  }
  // The shared freight is part of the note's value.
  if (ctx_->Prep.FreteRateado >= 0) {
    nfe.total.ICMSTot.vNF = double(nfe.total.ICMSTot.vNF) + double(nfe.total.ICMSTot.vFrete);
    // The movement's total and the freight against the items at the cent.
    if (double(nfe.total.ISSQNtot.vISS) <= 0) AcertaCentavosDoValorDaNota(nfe);
  }

  // Transport volume from the workstation's row; a re-sent movement's from its own items.
  LeTransporte();
  VolumeMovimento volume;
  if (volume_) {
    volume = *volume_;
  } else {
    if (Trans.TransQtde.trimmed().isEmpty()) return QStringLiteral("Campo TRANSQTDE vazio.");
    // The row's texts as the screen shows them and the user types them.
    const std::pair<const QString*, const char*> campos[] = {{&Trans.TransQtde, "Quantidade"},
                                                             {&Trans.TransPesoBruto, "Peso bruto"},
                                                             {&Trans.TransPesoLiquido, "Peso líquido"}};
    double* destinos[] = {&volume.Qtde, &volume.Bruto, &volume.Liquido};
    for (int i = 0; i < 3; ++i) {
      const NumeroDigitado n = NumeroDoTransporte(*campos[i].first, 4);
      if (!n.Valido) return TextoNumeroRecusado(Apelido(), QString::fromUtf8(campos[i].second), n);
      *destinos[i] = n.Valor;
    }
  }
  TVolCollectionItem* vol = nfe.transp.vol.Add();
  vol->nVol = Trans.TransNumero;
  vol->qVol = static_cast<int>(volume.Qtde);
  vol->esp = Trans.TransEspecie;
  vol->marca = Trans.TransMarca;
  vol->pesoL = volume.Liquido;
  vol->pesoB = volume.Bruto;

  progresso(QStringLiteral("Informando pagamentos..."));
  // Instalments: one a receivable of the document, for an NF-e only. A consumer
  // note (model 65) carries no collection group: the authorities refuse it
  // (rejection 760); its payments are in the payment group.
  if (nfe.ide.mod == 65) return {};
  const QString placa = ctx_->Ger.Placa.trimmed().isEmpty() ? QStringLiteral("1xb23zsd4") : ctx_->Ger.Placa.trimmed();
  for (const nfce::LinhaSelect& linha : nfce::LinhasSelect(
           rede_,
           QStringLiteral("select Documento,datavencimento,valororiginal from recpag where Cliente=:c and "
                          "empresa=:e and (tipolancamento='NORMAL' or tipolancamento='DISTRIBUIDOR') and (") +
               CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("n")) + QStringLiteral(" or ") +
               CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("p")) +
               QStringLiteral(") order by documento"),
           {{QStringLiteral("c"), ctx_->Ger.Cliente},
            {QStringLiteral("e"), Empresa},
            {QStringLiteral("n"), Numero},
            {QStringLiteral("p"), placa}})) {
    const QStringList& r = linha.Textos;
    TDupCollectionItem* dup = nfe.cobr.dup.Add();
    const int f = r.value(0).indexOf(QLatin1String("-F"));
    dup->nDup = QString(d.EdtNumeroNF + (f >= 0 ? r.value(0).mid(f, 5) : QString())).trimmed();
    dup->dVenc = data(r.value(1));
    dup->vDup = linha.Numero(2);
  }
  return {};
}

}  // namespace nfcetela
