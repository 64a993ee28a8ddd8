#!/bin/bash
# A study of 1,000,000 rocks as a Slurm job array: 100 shards of 10,000
# rocks, one per array task, each on the task's CPUs; then, once every task
# has finished, merge them:
#
#   sbatch --export=ALL,PROJECT=site.rox,SEED=42 examples/shards.sbatch
#   cragwend-run merge --out results shards/*
#
# (or submit the merge as a job of its own that waits for the array:
#   sbatch --dependency=afterok:JOBID --wrap 'cragwend-run merge --out results shards/*')
#
# PROJECT  the project file (confirmed; edits may follow in EDITS)
# SEED     the study's seed: the same for every shard
# EDITS    optional further options of cragwend-run, e.g. "--set frmadvanced.Text9=0.01"
# RUNNER   the runner (default: cragwend-run on the PATH)
#SBATCH --job-name=cragwend-shards
#SBATCH --array=0-99
#SBATCH --cpus-per-task=8
#SBATCH --mem=4G
#SBATCH --time=00:30:00
#SBATCH --output=shards/slurm-%A_%a.out
set -eu

: "${PROJECT:?give the project file: sbatch --export=ALL,PROJECT=site.rox,SEED=42 ...}"
: "${SEED:?give the seed of the study: SEED=42}"
runner=${RUNNER:-cragwend-run}
rocks_per_shard=10000
task=${SLURM_ARRAY_TASK_ID:?run this script with sbatch --array}
first=$((task * rocks_per_shard + 1))

mkdir -p shards
# shellcheck disable=SC2086 # EDITS is a list of options
exec "$runner" "$PROJECT" ${EDITS:-} --seed "$SEED" --threads "${SLURM_CPUS_PER_TASK:-1}" \
  --rocks "$rocks_per_shard" --first-rock "$first" --pictures none \
  --out "shards/$(printf '%04d' "$task")"
