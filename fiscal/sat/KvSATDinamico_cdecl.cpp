#include "fiscal/sat/KvSATDinamico_cdecl.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

TKvSATDinamico_cdecl::TKvSATDinamico_cdecl(TKvSAT* dono) : TKvSATDinamico(dono) {
  nomeModelo_ = QStringLiteral("Emulador_SAT_Dinamico_cdecl");
}

namespace {
// The library's function names, in the order of the binding's table.
const char* const kNomesFuncoesSAT[] = {
    "AssociarAssinatura",         "AtivarSAT",        "AtualizarSoftwareSAT",  "BloquearSAT",
    "CancelarUltimaVenda",        "ComunicarCertificadoICPBRASIL", "ConfigurarInterfaceDeRede",
    "ConsultarNumeroSessao",      "ConsultarSAT",     "ConsultarStatusOperacional", "DesbloquearSAT",
    "EnviarDadosVenda",           "ExtrairLogs",      "TesteFimAFim",          "TrocarCodigoDeAtivacao",
    "ConsultarUltimaSessaoFiscal"};

QString erroCargaFuncaoSAT(const char* nome, const QString& biblioteca) {
  return QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2").arg(QString::fromLatin1(nome), biblioteca);
}
}  // namespace

TKvSATDinamicoBase::~TKvSATDinamicoBase() { UnloadDLLFunctions(); }

void TKvSATDinamicoBase::LoadDLLFunction(const char* nome, void*& funcao) {
  if (funcao) return;
  const QString arquivo = NomeDLL();
  const bool temPasta = arquivo.contains(QLatin1Char('/')) || arquivo.contains(QLatin1Char('\\'));
  if (temPasta && !QFileInfo::exists(arquivo))
    throw EKvSATErro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
  if (!biblioteca_) {
    // A name without a folder goes through the system's library search (never the
    // current folder); the library's symbols stay its own.
    biblioteca_ = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_) throw EKvSATErro(erroCargaFuncaoSAT(nome, arquivo));
  }
  void* endereco = dlsym(biblioteca_, nome);
  if (!endereco) throw EKvSATErro(erroCargaFuncaoSAT(nome, arquivo));
  funcao = endereco;
}

void TKvSATDinamicoBase::LoadDLLFunctions() {
  for (int f = 0; f < fConsultarUltimaSessaoFiscal; ++f) LoadDLLFunction(kNomesFuncoesSAT[f], funcoes_[f]);
  try {
    LoadDLLFunction(kNomesFuncoesSAT[fConsultarUltimaSessaoFiscal], funcoes_[fConsultarUltimaSessaoFiscal]);
  } catch (const EKvSATErro&) {
    // Optional: devices of older software lack it.
  }
}

void TKvSATDinamicoBase::UnloadDLLFunctions() {
  for (void*& f : funcoes_) f = nullptr;
  if (biblioteca_) dlclose(biblioteca_);
  biblioteca_ = nullptr;
}

void* TKvSATDinamicoBase::funcao(Funcao f) const {
  if (!funcoes_[f]) throw EKvSATErro(erroCargaFuncaoSAT(kNomesFuncoesSAT[f], NomeDLL()));
  return funcoes_[f];
}

QString TKvSATDinamicoBase::resposta(const char* texto) const {
  return texto ? Decodificar(QByteArray(texto)) : QString();
}
